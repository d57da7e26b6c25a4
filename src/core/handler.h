// What a file of request handlers and reply parsers needs, in one include.
#pragma once

#include "core/command_queue.h"
#include "core/instance.h"
#include "core/notification.h"
#include "core/switches.h"
#include "core/util/command_text.h"
#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/util/strings.h"
