// One HTTP exchange over QNetworkAccessManager, waited for in local event loops: the download
// controls start it, wait for the answer's head, and read its body in chunks, as their request
// sequences describe. Events keep running while it waits; Abort (from a Cancel that runs in such a
// pause, or from a control that is being destroyed) ends any wait at once.
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkRequest;

// The first HTTP status line of an answer as the control's messages quote it, e.g.
// "HTTP/1.1 500 Internal Server Error" + CR.
QString HttpStatusLine(int status, const QByteArray& reason, bool http2);

class HttpTransfer {
 public:
  enum class Wait { Ready, Ended };

  // Starts the request: verb "GET" or "POST" (with the body).
  HttpTransfer(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray& verb,
               const QByteArray& body);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Waits until the answer's status and headers are there (Ready) or the request has ended without
  // them (Ended: refused, no connection, time-out, aborted).
  Wait WaitForHead();

  int Status() const;  // 0 when no answer came
  QString StatusLine() const;
  bool HasHeader(const QByteArray& name) const;
  QByteArray Header(const QByteArray& name) const;

  // The next chunk of the body: max_bytes, or what is left when the body ends sooner; empty when
  // the body has ended, normally or not (see Failed).
  QByteArray ReadChunk(qint64 max_bytes);

  // Whether the transfer ended with an error of the network (a cut connection, a time-out, an
  // abort), and its description. Error statuses of a complete answer are not such errors.
  bool Failed() const;
  bool TimedOut() const;
  // The request ended before any answer because no connection could be made or kept.
  bool NoConnection() const;
  QString ErrorText() const;

  void Abort();

 private:
  void WaitForSignal();

  QPointer<QNetworkReply> reply_;
  bool aborted_ = false;
};
