#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct chmFile;

namespace nuvelo {

// One line of a compiled help file's table of contents: the name shown, the topic it opens (an object
// path such as "/sun.htm", possibly with "#anchor"; empty for a heading without a topic) and its
// nesting depth, 0 for the outermost level. The lines are kept in the order of the contents file.
struct ChmContentsEntry {
  QString Name;
  QString Local;
  int Depth = 0;

  bool operator==(const ChmContentsEntry&) const = default;
};

// A compiled HTML help file (.chm) opened for reading. Everything that describes the file (title,
// default topic, contents, help context map, object list) is read once when it opens; topics and
// images are read on request. Object paths are absolute inside the file ("/index.htm").
class ChmFile {
 public:
  // Opens the file at `path`. Returns nullptr when it cannot be read as a compiled help file: it does
  // not exist, cannot be read, is not in the compiled help format, or holds no topic to show.
  static std::unique_ptr<ChmFile> Open(const QString& path);

  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  // The bytes of the object at `objectPath` ("/sun.htm" or "sun.htm"; letter case does not matter),
  // or nothing when the file has no such object.
  std::optional<QByteArray> ReadObject(const QString& objectPath) const;
  bool HasObject(const QString& objectPath) const;

  // The paths of the file's ordinary objects (topics, pictures, the contents file ...), sorted.
  const QStringList& ObjectPaths() const { return objects_; }

  // The title given when the file was compiled; empty when it has none.
  const QString& Title() const { return title_; }

  // The topic the file opens at: the compiled default topic when the file holds it, otherwise the
  // first topic of the contents, otherwise the first HTML object of the file.
  const QString& DefaultTopic() const { return defaultTopic_; }

  const std::vector<ChmContentsEntry>& Contents() const { return contents_; }

  // The topic mapped to a help context number, when the file maps that number to a topic it holds.
  std::optional<QString> TopicForContext(quint32 context) const;
  const std::map<quint32, QString>& ContextMap() const { return contextMap_; }

 private:
  explicit ChmFile(::chmFile* handle);
  void ReadSystem(QString& contentsFile, QString& defaultTopic);
  void ReadContents(const QString& contentsFile);
  void ReadContextMap();
  std::optional<QString> ObjectNamed(const QString& name) const;

  ::chmFile* handle_;
  QStringList objects_;
  QString title_;
  QString defaultTopic_;
  std::vector<ChmContentsEntry> contents_;
  std::map<quint32, QString> contextMap_;
};

// Turns a text of a compiled help file into a QString: UTF-8 when the bytes are valid UTF-8, else
// code page 932 (the Shift-JIS of Japanese help files), else Latin-1.
QString DecodeHelpText(const QByteArray& bytes);

// The entries of a contents file (.hhc): every sitemap object's "Name" and "Local", at the depth of
// the lists that hold it. Local paths are made absolute ("sun.htm" becomes "/sun.htm").
std::vector<ChmContentsEntry> ParseContentsFile(const QString& text);

}  // namespace nuvelo
