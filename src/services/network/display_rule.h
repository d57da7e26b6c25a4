// How an operator wants the network's name shown: the meaning of the setting ONSDisplayRule.
#pragma once

namespace vantor {

struct DisplayRule {
    // When the name of the registered network is shown.
    enum class Network { AsSimSays, AsSimSaysOrAbroad, UnlessProviderAtHome, Always };
    // When the service provider's name is.
    enum class Provider { AsSimSays, NotWhileRoaming, Never };

    Network network = Network::AsSimSays;
    Provider provider = Provider::AsSimSays;
    bool usesHomeName = false;  // at home: the first name in EF PNN
    bool usesCphsName = false;  // at home: the CPHS operator name
    bool pollsRoamingAsHome = false;
    bool namesBearerWhileRoaming = false;  // and never at home
    bool forgetsNamesAtRadioOff = false;
};

DisplayRule CurrentDisplayRule();

}  // namespace vantor
