// ModuleSecurity: the scrambler that hides the login query on its way to the shop's service
// ("u=" + user + "&p=" + password). Both sides run the same generator from the same key, so the
// service turns the text back. The key is a setting shared by the program and the service; the
// scrambling keeps the query from being read at a glance, it is no encryption.
#pragma once

#include <QString>

#include <cstdint>

namespace ModuleSecurity {

// The key of the delivered build (Velloran.ini, [Build] ScramblerKey, and the demo shop's default).
inline constexpr char kDeliveredScramblerKey[] = "VlrnShopKey26!";

// The seed of the generator from the key: two shift counters run through 0..18 and 0..22.
std::int32_t KeyToSeed(const QString& key);

// Shifts each printable ASCII character (32 to 126) by a number from the key's generator; every
// other character is copied and draws no number.
QString ScrambleText(const QString& key, const QString& text);

// The service's side: the text that ScrambleText with the same key turned into this one.
QString UnscrambleText(const QString& key, const QString& text);

}  // namespace ModuleSecurity
