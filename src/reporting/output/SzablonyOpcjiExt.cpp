/*
 * Maintains one displayed list of templates built from two index files, a predefined one and the
 * user's. m_nazwy holds the names of both, while the file names stay apart in m_predef and
 * m_pliki, so a user entry's place in m_pliki is its list position minus the size of m_predef. The
 * folders are set first, then Wczytaj fills the lists. Nowy and Usun change them in memory only,
 * and ZapiszIndeks writes the user part back.
 */
#include "reporting/output/SzablonyOpcjiExt.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace velmo {

namespace {

constexpr char kIndeks[] = "szablony.txt";

// Turns backslashes into slashes and drops the trailing ones, but keeps a lone "/", which is the
// root.
QString withoutTrailingSlash(QString path)
{
    path.replace(u'\\', u'/');
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// An index's lines, or nothing when the file is there but could not be read.
std::optional<QList<QByteArray>> readIndex(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(text);
}

// n name/file pairs from line `first` on, as far as the lines go.
void readPairs(const QList<QByteArray> &lines, qsizetype first, int n, QStringList &names,
               QStringList &files)
{
    for (int i = 0; i < n && first + 2 * i + 1 < lines.size(); ++i) {
        names.append(fromCp1250(lines.at(first + 2 * i)));
        files.append(fromCp1250(lines.at(first + 2 * i + 1)));
    }
}

// A file name of an index may name a file of its folder only.
bool plainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"."
           && name != u"..";
}

} // namespace

FileOptionTemplates::FileOptionTemplates()
    : m_katalogPredef(programFolder() + QStringLiteral("szablony"))
{}

void FileOptionTemplates::UstawKatalog(const QString &katalog)
{
    m_katalog = withoutTrailingSlash(katalog);
    m_katalogUzytkownika = m_katalog + QStringLiteral("/szablony");
    QDir().mkpath(m_katalogUzytkownika);
}

void FileOptionTemplates::UstawRozszerzenie(const QString &rozszerzenie)
{
    m_rozszerzenie = rozszerzenie;
}

void FileOptionTemplates::UstawKatalogPredefiniowanych(const QString &nazwa)
{
    if (nazwa.isEmpty()) {
        m_katalogPredef.clear();
        return;
    }
    m_katalogPredef = programFolder() + QStringLiteral("szablony/") + withoutTrailingSlash(nazwa);
    QDir().mkpath(m_katalogPredef);
}

QString FileOptionTemplates::PlikIndeksu() const
{
    return m_katalog + u'/' + QString::fromLatin1(kIndeks);
}

bool FileOptionTemplates::Wczytaj()
{
    m_nazwy.clear();
    m_predef.clear();
    m_pliki.clear();
    m_ostatni = 0;
    // Stays false on each failing return below, which makes Nowy and ZapiszIndeks refuse to work
    // on a list that was not read.
    m_indeksWczytany = false;

    if (!m_katalogPredef.isEmpty()) {
        const QString path = m_katalogPredef + u'/' + QString::fromLatin1(kIndeks);
        if (QFile::exists(path)) {
            // A predefined index that cannot be read is passed over, and the user's templates
            // still load.
            if (const auto lines = readIndex(path); lines && !lines->isEmpty())
                readPairs(*lines, 1, strToIntDef(lines->at(0), 0), m_nazwy, m_predef);
        }
    }

    if (m_katalog.isEmpty())
        return false;
    const QString path = PlikIndeksu();
    if (!QFile::exists(path)) {
        if (!writeRecordFile(path, QByteArrayLiteral("0\r\n0\r\n")))
            return false;
        m_indeksWczytany = true;
        return true;
    }
    const auto lines = readIndex(path);
    if (!lines)
        return false;
    m_ostatni = strToIntDef(lines->value(0), 0);
    QStringList names;
    readPairs(*lines, 2, strToIntDef(lines->value(1), 0), names, m_pliki);
    m_nazwy.append(names);
    m_indeksWczytany = true;
    return true;
}

int FileOptionTemplates::Nowy(const QString &nazwa)
{
    if (Tryb != 1 || !m_indeksWczytany)
        return -1;
    // Usun does not lower this counter, so deleting an entry does not free its number. After 7 the
    // new file is "szablon_8.ini" with the default extension.
    ++m_ostatni;
    m_nazwy.append(nazwa);
    m_pliki.append(QStringLiteral("szablon_%1.%2").arg(m_ostatni).arg(m_rozszerzenie));
    return Liczba() - 1;
}

bool FileOptionTemplates::Usun(int pozycja)
{
    if (pozycja < 0 || pozycja >= Liczba())
        return false;
    // The file name goes from the list that owns the position: with 3 predefined entries, position
    // 4 is m_pliki[1]. The name must go as well, or the lists would no longer line up.
    if (CzyPredefiniowany(pozycja))
        m_predef.removeAt(pozycja);
    else
        m_pliki.removeAt(pozycja - m_predef.size());
    m_nazwy.removeAt(pozycja);
    return true;
}

bool FileOptionTemplates::ZapiszIndeks() const
{
    if (!m_indeksWczytany)
        return false;
    QByteArray text;
    appendInt(text, m_ostatni);
    text.append("\r\n");
    appendInt(text, m_pliki.size());
    text.append("\r\n");
    for (qsizetype i = 0; i < m_pliki.size(); ++i) {
        // User names start behind the predefined ones in m_nazwy, which are not written to this
        // index.
        text.append(toCp1250(m_nazwy.at(m_predef.size() + i)));
        text.append("\r\n");
        text.append(toCp1250(m_pliki.at(i)));
        text.append("\r\n");
    }
    return writeRecordFile(PlikIndeksu(), text);
}

QString FileOptionTemplates::PlikSzablonu(int pozycja) const
{
    if (pozycja < 0 || pozycja >= Liczba())
        return QString();
    const bool predef = CzyPredefiniowany(pozycja);
    const QString file = predef ? m_predef.at(pozycja) : m_pliki.at(pozycja - m_predef.size());
    if (!plainFileName(file))
        return QString();
    return (predef ? m_katalogPredef : m_katalogUzytkownika) + u'/' + file;
}

} // namespace velmo
