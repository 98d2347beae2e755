#include "engine/online/login.h"

#include "engine/core/app_state.h"
#include "engine/online/file_downloader.h"
#include "engine/online/module_security.h"

namespace {

struct Escape {
  QChar character;
  QLatin1String code;
};
// "%" first, so that the codes written for the others are not encoded again.
const Escape kEscapes[] = {
    {QLatin1Char('%'), QLatin1String("%25")},
    {QLatin1Char('&'), QLatin1String("%26")},
    {QLatin1Char('='), QLatin1String("%3D")},
};

}  // namespace

QString EncodeLoginValue(const QString& value) {
  QString encoded;
  encoded.reserve(value.size());
  for (const QChar c : value) {
    bool escaped = false;
    for (const Escape& escape : kEscapes) {
      if (c != escape.character) continue;
      encoded += escape.code;
      escaped = true;
      break;
    }
    if (!escaped) encoded += c;
  }
  return encoded;
}

QString DecodeLoginValue(const QString& value) {
  QString decoded;
  decoded.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    bool matched = false;
    if (value[i] == QLatin1Char('%')) {
      for (const Escape& escape : kEscapes) {
        if (value.mid(i, 3).compare(escape.code, Qt::CaseInsensitive) != 0) continue;
        decoded += escape.character;
        i += 2;
        matched = true;
        break;
      }
    }
    if (!matched) decoded += value[i];
  }
  return decoded;
}

QString LoginQuery(const QString& user, const QString& password) {
  return QStringLiteral("u=") + EncodeLoginValue(user.trimmed()) + QStringLiteral("&p=") +
         EncodeLoginValue(password.trimmed());
}

bool IsLoginAccepted(const QString& answer) { return answer.toLower() == QLatin1String("true"); }

QString LoginAddress(const QString& service_address) {
  return service_address + QStringLiteral("/validate.aspx");
}

QString RegistrationAddress(const QString& service_address) {
  return service_address + QStringLiteral("/registe.aspx");
}

QString LoginScramblerKey(const AppState& state) {
  return state.Build.ScramblerKey.isEmpty() ? QString::fromLatin1(ModuleSecurity::kDeliveredScramblerKey)
                                            : state.Build.ScramblerKey;
}

bool ValidateLogin(AppState& state, FileDownloader& downloader, const QString& user,
                   const QString& password) {
  const QString scrambled =
      ModuleSecurity::ScrambleText(LoginScramblerKey(state), LoginQuery(user, password));
  const QString answer = downloader.PostUrl(LoginAddress(state.Build.ServiceAddress), scrambled.toUtf8());
  if (IsLoginAccepted(answer)) {
    state.CurrentUserID = user;
    return true;
  }
  state.CurrentUserID.clear();
  return false;
}
