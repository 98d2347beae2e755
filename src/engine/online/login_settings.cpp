#include "engine/online/login_settings.h"

#include "engine/core/app_state.h"
#include "engine/core/ini_file.h"
#include "engine/core/numbers.h"
#include "platform/secret_store.h"

namespace {

const QString kSection = QStringLiteral("SETTING");
const QString kUserName = QStringLiteral("UserName");
const QString kPassword = QStringLiteral("Password");  // written by older builds only
const QString kSavePassword = QStringLiteral("SavePassword");

}  // namespace

QString LoginSettingsFile(const AppState& state) {
  return state.LoginIniFile.isEmpty() ? state.AppFolder + QStringLiteral("/Login.ini") : state.LoginIniFile;
}

// The file gives a value back without its outer blanks, so the key is made of the trimmed name.
QString LoginSecretKey(const QString& user_name) { return QStringLiteral("login:") + user_name.trimmed(); }

LoadedLoginSettings LoadLoginSettings(const QString& ini_file, SecretStore& secrets) {
  LoadedLoginSettings loaded;
  if (!IniSectionExists(kSection, ini_file)) return loaded;
  loaded.settings.save_password = ValLeadingNumber(ReadIniValue(kSection, kSavePassword, ini_file)) != 0;
  loaded.settings.user_name = ReadIniValue(kSection, kUserName, ini_file);
  if (!loaded.settings.save_password) return loaded;
  const Result<QString> password = secrets.Read(LoginSecretKey(loaded.settings.user_name));
  if (password) {
    loaded.settings.password = *password;
  } else {
    loaded.store_unavailable = true;
  }
  return loaded;
}

SavedLoginSettings SaveLoginSettings(const QString& ini_file, SecretStore& secrets,
                                     const LoginSettings& settings) {
  SavedLoginSettings saved;
  const bool had_section = IniSectionExists(kSection, ini_file);
  const QString previous_user = had_section ? ReadIniValue(kSection, kUserName, ini_file) : QString();
  SkipFailedStep(WriteIniValue(kSection, kUserName, settings.user_name, ini_file),
                 "the login settings file cannot be written; the name is not remembered");
  SkipFailedStep(WriteIniValue(kSection, kSavePassword,
                               settings.save_password ? QStringLiteral("1") : QStringLiteral("0"), ini_file),
                 "the login settings file cannot be written; the box is not remembered");
  if (!ReadIniValue(kSection, kPassword, ini_file).isEmpty())
    SkipFailedStep(WriteIniValue(kSection, kPassword, QString(), ini_file),
                   "the login settings file cannot be written; its old password line stays");

  if (had_section && previous_user != settings.user_name)
    SkipFailedStep(secrets.Remove(LoginSecretKey(previous_user)),
                   "the secret store does not answer; nothing of the previous name is read without its box");
  if (settings.save_password) {
    saved.store_unavailable = !secrets.Write(LoginSecretKey(settings.user_name), settings.password);
  } else {
    SkipFailedStep(secrets.Remove(LoginSecretKey(settings.user_name)),
                   "the secret store does not answer; an unticked box never reads it");
  }
  return saved;
}
