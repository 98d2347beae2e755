// The login's remembered settings: the user name and the remember box in section "SETTING" of the
// login settings file, and the password, when the box is ticked, in the secret store only. The
// file never holds a password; a "Password" key that an older file still carries is emptied at the
// next save.
#pragma once

#include <QString>

struct AppState;
class SecretStore;

struct LoginSettings {
  QString user_name;  // as typed
  QString password;   // empty unless the box is ticked and the store keeps one
  bool save_password = false;
};

// The file of the login settings: AppState::LoginIniFile, else "Login.ini" in the program folder.
QString LoginSettingsFile(const AppState& state);

struct LoadedLoginSettings {
  LoginSettings settings;
  bool store_unavailable = false;  // the box is ticked but the secret store did not answer
};
// A missing section (first use) gives an empty name and an unticked box.
LoadedLoginSettings LoadLoginSettings(const QString& ini_file, SecretStore& secrets);

struct SavedLoginSettings {
  bool store_unavailable = false;  // the password was to be kept, and the secret store did not answer
};
// Writes what a successful login leaves: the name and the box into the file (a file that cannot be
// written is passed over), the password into the store when the box is ticked, else out of it.
SavedLoginSettings SaveLoginSettings(const QString& ini_file, SecretStore& secrets,
                                     const LoginSettings& settings);

// The secret store's key of a user's password: the name less its outer blanks, as the file keeps it.
QString LoginSecretKey(const QString& user_name);
