#include "window/help/chm_file.h"

#include <chm_lib.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string>

#include "text/shift_jis.h"

namespace nuvelo {

namespace {

// Codes of the #SYSTEM records this reader uses.
constexpr quint16 kSystemContentsFile = 0;
constexpr quint16 kSystemDefaultTopic = 2;
constexpr quint16 kSystemTitle = 3;

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<quint32>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

quint16 LittleEndian16(const QByteArray& bytes, qsizetype at) {
  return static_cast<quint16>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The text up to the first NUL byte.
QByteArray UpToNul(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\0');
  return end < 0 ? bytes : bytes.left(end);
}

QString AbsoluteObjectPath(QString path) {
  path.replace(u'\\', u'/');
  return path.startsWith(u'/') ? path : u'/' + path;
}

bool IsHtmlPath(const QString& path) {
  QString file = path.section(u'#', 0, 0);
  return file.endsWith(u".htm", Qt::CaseInsensitive) || file.endsWith(u".html", Qt::CaseInsensitive);
}

int CollectObject(::chmFile*, chmUnitInfo* info, void* context) {
  static_cast<QStringList*>(context)->append(QString::fromUtf8(info->path));
  return CHM_ENUMERATOR_CONTINUE;
}

QString DecodeEntities(const QString& text) {
  if (!text.contains(u'&')) return text;
  static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z]+);"));
  QString out;
  qsizetype last = 0;
  for (auto it = entity.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    char32_t code = 0;
    if (name.startsWith(u"#x", Qt::CaseInsensitive)) {
      code = name.mid(2).toUInt(nullptr, 16);
    } else if (name.startsWith(u'#')) {
      code = name.mid(1).toUInt();
    } else if (name == u"amp") {
      code = u'&';
    } else if (name == u"lt") {
      code = u'<';
    } else if (name == u"gt") {
      code = u'>';
    } else if (name == u"quot") {
      code = u'"';
    } else if (name == u"apos") {
      code = u'\'';
    } else if (name == u"nbsp") {
      code = 0xA0;
    }
    if (code != 0 && code <= 0x10FFFF) {
      out += QString::fromUcs4(&code, 1);
    } else {
      out += m.captured(0);
    }
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

// The attributes of one tag, names in lower case.
std::map<QString, QString> TagAttributes(const QString& tagBody) {
  static const QRegularExpression attribute(
      QStringLiteral("([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>]+))"));
  std::map<QString, QString> attributes;
  for (auto it = attribute.globalMatch(tagBody); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString value = m.captured(2);
    if (m.capturedLength(3) > 0) value = m.captured(3);
    if (m.capturedLength(4) > 0) value = m.captured(4);
    attributes[m.captured(1).toLower()] = DecodeEntities(value);
  }
  return attributes;
}

// A contents line's topic as an object path. A reference into a help file ("x.chm::/a.htm") keeps the
// part after "::"; a web address stays as it is.
QString ContentsLocal(QString local) {
  local = local.trimmed();
  if (local.isEmpty()) return local;
  if (const qsizetype inside = local.indexOf(u"::"); inside >= 0) local = local.mid(inside + 2);
  if (local.contains(u"://")) return local;
  return AbsoluteObjectPath(local);
}

}  // namespace

QString DecodeHelpText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;
  if (const std::optional<std::string> japanese = TryFromShiftJis(bytes.toStdString())) {
    return QString::fromStdString(*japanese);
  }
  return QString::fromLatin1(bytes);
}

std::vector<ChmContentsEntry> ParseContentsFile(const QString& source) {
  static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)([^>]*)>"));
  QString text = source;
  text.remove(comment);

  std::vector<ChmContentsEntry> entries;
  int listDepth = 0;
  bool inSitemap = false;
  ChmContentsEntry entry;
  for (auto it = tag.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const bool closing = !m.captured(1).isEmpty();
    const QString name = m.captured(2).toLower();
    if (name == u"ul") {
      listDepth = closing ? std::max(0, listDepth - 1) : listDepth + 1;
    } else if (name == u"object") {
      if (!closing) {
        const auto attributes = TagAttributes(m.captured(3));
        const auto type = attributes.find(QStringLiteral("type"));
        inSitemap = type != attributes.end() && type->second.compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
        entry = ChmContentsEntry{{}, {}, std::max(0, listDepth - 1)};
      } else if (inSitemap) {
        if (!entry.Name.isEmpty() || !entry.Local.isEmpty()) entries.push_back(entry);
        inSitemap = false;
      }
    } else if (name == u"param" && inSitemap && !closing) {
      const auto attributes = TagAttributes(m.captured(3));
      const auto key = attributes.find(QStringLiteral("name"));
      const auto value = attributes.find(QStringLiteral("value"));
      if (key == attributes.end() || value == attributes.end()) continue;
      // A line may name several topics; the first one is the one it opens.
      if (key->second.compare(u"Name", Qt::CaseInsensitive) == 0 && entry.Name.isEmpty()) {
        entry.Name = value->second;
      } else if (key->second.compare(u"Local", Qt::CaseInsensitive) == 0 && entry.Local.isEmpty()) {
        entry.Local = ContentsLocal(value->second);
      }
    }
  }
  return entries;
}

std::unique_ptr<ChmFile> ChmFile::Open(const QString& path) {
  ::chmFile* handle = chm_open(QFile::encodeName(path).constData());
  if (handle == nullptr) return nullptr;
  std::unique_ptr<ChmFile> file(new ChmFile(handle));

  chm_enumerate(handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectObject, &file->objects_);
  file->objects_.sort(Qt::CaseInsensitive);

  QString contentsFile;
  QString defaultTopic;
  file->ReadSystem(contentsFile, defaultTopic);
  if (contentsFile.isEmpty()) {
    const auto hhc = std::find_if(file->objects_.begin(), file->objects_.end(),
                                  [](const QString& p) { return p.endsWith(u".hhc", Qt::CaseInsensitive); });
    if (hhc != file->objects_.end()) contentsFile = *hhc;
  }
  if (!contentsFile.isEmpty()) file->ReadContents(contentsFile);
  file->ReadContextMap();

  if (std::optional<QString> topic = file->ObjectNamed(defaultTopic)) {
    file->defaultTopic_ = *topic;
  } else {
    for (const ChmContentsEntry& line : file->contents_) {
      if (!IsHtmlPath(line.Local)) continue;
      if (auto found = file->ObjectNamed(line.Local.section(u'#', 0, 0))) {
        file->defaultTopic_ = *found;
        break;
      }
    }
  }
  if (file->defaultTopic_.isEmpty()) {
    const auto html = std::find_if(file->objects_.begin(), file->objects_.end(), IsHtmlPath);
    if (html != file->objects_.end()) file->defaultTopic_ = *html;
  }
  // A file without a topic it can show is of no use as help (a truncated file still lists its topics
  // but cannot give their text): the caller treats it as unreadable.
  if (file->defaultTopic_.isEmpty() || !file->ReadObject(file->defaultTopic_)) return nullptr;
  return file;
}

ChmFile::ChmFile(::chmFile* handle) : handle_(handle) {}

ChmFile::~ChmFile() { chm_close(handle_); }

std::optional<QByteArray> ChmFile::ReadObject(const QString& objectPath) const {
  chmUnitInfo info;
  const QByteArray path = AbsoluteObjectPath(objectPath).toUtf8();
  if (chm_resolve_object(handle_, path.constData(), &info) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(info.length), Qt::Uninitialized);
  LONGUINT64 done = 0;
  while (done < info.length) {
    const LONGINT64 got = chm_retrieve_object(handle_, &info, reinterpret_cast<unsigned char*>(bytes.data()) + done,
                                              done, static_cast<LONGINT64>(info.length - done));
    if (got <= 0) return std::nullopt;
    done += static_cast<LONGUINT64>(got);
  }
  return bytes;
}

bool ChmFile::HasObject(const QString& objectPath) const {
  chmUnitInfo info;
  const QByteArray path = AbsoluteObjectPath(objectPath).toUtf8();
  return chm_resolve_object(handle_, path.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<QString> ChmFile::ObjectNamed(const QString& name) const {
  QString path = name;
  path.replace(u'\\', u'/');
  if (const qsizetype inside = path.indexOf(u"::"); inside >= 0) path = path.mid(inside + 2);
  if (path.isEmpty()) return std::nullopt;
  path = AbsoluteObjectPath(path);
  // Some compilers store a mapped topic under the full path of its source file on the machine that
  // compiled it ("/home/u/help/sun.htm"): the longest tail of the path that names an object is taken.
  for (qsizetype from = 0; from >= 0 && from < path.size(); from = path.indexOf(u'/', from + 1)) {
    chmUnitInfo info;
    const QByteArray tail = path.mid(from).toUtf8();
    if (chm_resolve_object(handle_, tail.constData(), &info) == CHM_RESOLVE_SUCCESS) {
      return QString::fromUtf8(info.path);
    }
  }
  return std::nullopt;
}

void ChmFile::ReadSystem(QString& contentsFile, QString& defaultTopic) {
  const std::optional<QByteArray> system = ReadObject(QStringLiteral("/#SYSTEM"));
  if (!system) return;
  // A version number, then records of a 16-bit code, a 16-bit length and that many bytes.
  qsizetype at = 4;
  while (at + 4 <= system->size()) {
    const quint16 code = LittleEndian16(*system, at);
    const quint16 length = LittleEndian16(*system, at + 2);
    at += 4;
    if (at + length > system->size()) break;
    const QByteArray value = UpToNul(system->mid(at, length));
    if (code == kSystemContentsFile) contentsFile = AbsoluteObjectPath(DecodeHelpText(value));
    if (code == kSystemDefaultTopic) defaultTopic = DecodeHelpText(value);
    if (code == kSystemTitle) title_ = DecodeHelpText(value);
    at += length;
  }
}

void ChmFile::ReadContents(const QString& contentsFile) {
  if (const std::optional<QByteArray> bytes = ReadObject(contentsFile)) {
    contents_ = ParseContentsFile(DecodeHelpText(*bytes));
  }
}

void ChmFile::ReadContextMap() {
  // #IVB: the byte count of the pairs that follow, then pairs of a context number and the offset of the
  // topic's name in #STRINGS.
  const std::optional<QByteArray> pairs = ReadObject(QStringLiteral("/#IVB"));
  const std::optional<QByteArray> strings = ReadObject(QStringLiteral("/#STRINGS"));
  if (!pairs || !strings || pairs->size() < 4) return;
  const qsizetype end = std::min<qsizetype>(pairs->size(), 4 + static_cast<qsizetype>(LittleEndian32(*pairs, 0)));
  for (qsizetype at = 4; at + 8 <= end; at += 8) {
    const quint32 context = LittleEndian32(*pairs, at);
    const quint32 offset = LittleEndian32(*pairs, at + 4);
    if (offset >= static_cast<quint32>(strings->size())) continue;
    const QString name = DecodeHelpText(UpToNul(strings->mid(offset)));
    if (auto topic = ObjectNamed(name)) contextMap_.emplace(context, *topic);
  }
}

std::optional<QString> ChmFile::TopicForContext(quint32 context) const {
  const auto found = contextMap_.find(context);
  if (found == contextMap_.end()) return std::nullopt;
  return found->second;
}

}  // namespace nuvelo
