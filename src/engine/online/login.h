// The login to the shop's member account: the query that ValidateLogin posts to the service, and
// the check itself. The query is "u=" + user + "&p=" + password, each value trimmed and with "%",
// "&" and "=" percent-encoded, so that no value can change the query's shape; the whole query is then
// scrambled (module_security.h), and the service unscrambles it before it decodes the values. Over
// https whenever the service address says so.
#pragma once

#include <QString>

struct AppState;
class FileDownloader;

// "%", "&" and "=" as "%25", "%26" and "%3D"; every other character, Chinese letters included, as
// it stands (they pass the scrambler unchanged).
QString EncodeLoginValue(const QString& value);
// The reverse, for the service's side: "%25", "%26" and "%3D" (either letter case) back to their
// characters; any other "%" stays.
QString DecodeLoginValue(const QString& value);

// The query before scrambling.
QString LoginQuery(const QString& user, const QString& password);

// The service's answers: "true" in any letter case, with nothing around it, is a login.
bool IsLoginAccepted(const QString& answer);

// The login request's and the registration page's addresses on the service.
QString LoginAddress(const QString& service_address);
QString RegistrationAddress(const QString& service_address);

// The build's scrambler key (Velloran.ini), or the delivered one when the build names none.
QString LoginScramblerKey(const AppState& state);

// Posts the scrambled query through the downloader and, on "true", sets CurrentUserID to the user
// name as given (untrimmed); any other answer, a failed request included, clears it.
bool ValidateLogin(AppState& state, FileDownloader& downloader, const QString& user, const QString& password);
