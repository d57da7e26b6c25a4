// What libvantor.so exports. Contexts and handles are opaque; buffers may have any alignment.
#pragma once

#include "vantor/types.h"

#pragma GCC visibility push(default)
extern "C" {

// The loader's call, with DLL_PROCESS_ATTACH or DLL_PROCESS_DETACH. Loading and unloading the library makes it too.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
BOOL DllMain(void* module, DWORD reason, void* reserved);

// The radio interface. RIL_Init gives the device context, RIL_Open a client's handle; both give null on failure.
void* RIL_Init(DWORD info);
BOOL RIL_Deinit(void* context);
void* RIL_Open(void* context, DWORD access, DWORD shareMode);
BOOL RIL_Close(void* handle);

// FALSE refuses the call. A telephony request that is not refused leaves an HRESULT in the output: its request id,
// which its completion will carry, or an error. The codes are in requests.h. The input is only read, except by
// SubCode::ReadPhoneInfo.
BOOL RIL_IOControl(void* handle, DWORD code, const void* in, DWORD inLength, void* out, DWORD outLength,
                   DWORD* returned);

// Required of every stream driver; they do nothing.
DWORD RIL_Read(void* handle, void* buffer, DWORD length);
DWORD RIL_Write(void* handle, const void* buffer, DWORD length);
DWORD RIL_Seek(void* handle, LONG distance, WORD origin);
void RIL_PowerUp(void* context);
void RIL_PowerDown(void* context);

DWORD RILExt_GetCurrentMode(DWORD* mode);

// The virtual serial port. This modem has data ports of its own, so the port never opens.
void* COM_Init(DWORD info);
BOOL COM_Deinit(void* context);
void* COM_Open(void* context, DWORD access, DWORD shareMode);
BOOL COM_Close(void* handle);
DWORD COM_Read(void* handle, void* buffer, DWORD length);
DWORD COM_Write(void* handle, const void* buffer, DWORD length);
DWORD COM_Seek(void* handle, LONG distance, WORD origin);
BOOL COM_IOControl(void* handle, DWORD code, const void* in, DWORD inLength, void* out, DWORD outLength,
                   DWORD* returned);
}
#pragma GCC visibility pop
