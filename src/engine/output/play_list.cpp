/*
 * Writes the e-album's play list and reads it back with pugixml. The writer builds the text from
 * song numbers alone, so nothing in it needs escaping; the reader bounds the size and the number
 * of songs and drops paths that do not stay inside the folder.
 */
#include "engine/output/play_list.h"

#include "platform/paths.h"

#include <pugixml.hpp>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char kPlayerOpen[] = "<player showDisplay=\"yes\" showPlaylist = \"no\" autoStart=\"yes\">";
constexpr char kPlayerClose[] = "</player>";

bool IsInsideFolder(const QString& path) {
  // The path is then checked part by part: "mp3/1.mp3" is tested as "mp3" and "1.mp3", and one
  // part that is no plain name refuses the whole path.
  if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))) return false;
  const QStringList parts = path.split(QLatin1Char('/'));
  for (const QString& part : parts) {
    if (!IsPlainFileName(part)) return false;
  }
  return true;
}

}  // namespace

QByteArray PlayListText(const QList<int>& song_numbers) {
  QByteArray text = QByteArray(kHead) + kLineEnd + kPlayerOpen + kLineEnd;
  for (const int k : song_numbers) {
    const QByteArray number = QByteArray::number(k);
    text += "<song path=\"mp3/" + number + ".mp3\" title=\"" + number + "\"/>" + kLineEnd;
  }
  return text + kPlayerClose + kLineEnd;
}

Result<QStringList> ReadPlayList(const QByteArray& text) {
  if (text.size() > kMaxPlayListBytes) return Fail(QStringLiteral("the play list is too large"));
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.constData(), std::size_t(text.size()));
  if (!parsed)
    return Fail(QStringLiteral("the play list is no XML: %1").arg(QString::fromUtf8(parsed.description())));
  const pugi::xml_node player = document.child("player");
  if (!player) return Fail(QStringLiteral("the play list has no player"));
  QStringList songs;
  int count = 0;
  for (const pugi::xml_node song : player.children("song")) {
    // Counts each song element, including those whose path is left out below.
    if (++count > kMaxPlayListSongs) return Fail(QStringLiteral("the play list names too many songs"));
    const QString path = QString::fromUtf8(song.attribute("path").value());
    if (IsInsideFolder(path)) songs.append(path);
  }
  return songs;
}
