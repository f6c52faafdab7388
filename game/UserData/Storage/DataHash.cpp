#include "UserData/Storage/DataHash.h"

#include "engine/crypto/Sha256.h"

std::string DataHash::CreateCheck(const std::string& text) { return CreateSHA256(text); }

std::string DataHash::CreateSHA256(const std::string& text) { return engine::crypto::Sha256Hex(text); }
