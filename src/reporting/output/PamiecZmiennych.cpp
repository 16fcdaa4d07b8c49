/*
 * Keeps named texts in two parallel lists and moves them between memory and a code page 1250 text
 * file. Wczytaj also fixes the file name that Zapisz later writes to, so it has to run before
 * saving. The setters change only the lists, and nothing reaches the disk until Zapisz. Lookups by
 * name go through indeks, while numbers and flags are converted to and from text around it.
 */
#include "reporting/output/PamiecZmiennych.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeLiczby.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

TOPamiecZmiennych::TOPamiecZmiennych()
    : m_katalog(velmo::programFolder())
{}

QString TOPamiecZmiennych::sciezka() const
{
    // The replacement works on a copy, so Plik() still returns the name as it was given.
    return m_katalog + QString(m_plik).replace(u'\\', u'/');
}

bool TOPamiecZmiennych::Wczytaj(const QString &plik, QString *blad)
{
    m_plik = plik;
    // Emptied before the file is looked at, so a missing or unreadable file never leaves values of
    // the previous one behind.
    m_nazwy.clear();
    m_wartosci.clear();
    QFile f(sciezka());
    if (!f.exists())
        return true;
    QByteArray text;
    if (f.open(QIODevice::ReadOnly))
        text = f.readAll();
    // A failed open shows in isOpen, a failure during reading only in error(). Both are tested
    // before parsing, so a partly read file adds no entries.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    for (const QByteArray &line : velmo::splitLines(text)) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray name
                = Robocze::ObetnijSpacjeLewe(Robocze::ObetnijSpacjePrawe(line.left(eq)));
        // The helper receives the whole line, not the part after the equals sign. An entry whose
        // value comes back empty is dropped, so the getters then give their default for it.
        const QByteArray value = ObslXML::TekstWCudzyslowie(line);
        if (name.isEmpty() || value.isEmpty())
            continue;
        // Both lists grow together, which keeps a name and its value at the same position.
        // Repeated names are all kept, but indeks finds only the first.
        m_nazwy.append(velmo::fromCp1250(name));
        m_wartosci.append(velmo::fromCp1250(value));
    }
    return true;
}

bool TOPamiecZmiennych::Zapisz(QString *blad) const
{
    QByteArray text;
    for (qsizetype i = 0; i < m_nazwy.size(); ++i) {
        text.append(velmo::toCp1250(m_nazwy.at(i)));
        text.append(" = \"");
        text.append(velmo::toCp1250(m_wartosci.at(i)));
        text.append("\"\r\n");
    }
    return velmo::writeRecordFile(sciezka(), text, blad);
}

int TOPamiecZmiennych::indeks(const QString &nazwa) const
{
    for (qsizetype i = 0; i < m_nazwy.size(); ++i) {
        if (m_nazwy.at(i).compare(nazwa, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void TOPamiecZmiennych::UstawTekst(const QString &nazwa, const QString &wartosc)
{
    const int i = indeks(nazwa);
    if (i >= 0) {
        m_wartosci[i] = wartosc;
    } else {
        m_nazwy.append(nazwa);
        m_wartosci.append(wartosc);
    }
}

void TOPamiecZmiennych::UstawLiczbe(const QString &nazwa, std::int32_t wartosc)
{
    UstawTekst(nazwa, QString::number(wartosc));
}

void TOPamiecZmiennych::UstawLogiczna(const QString &nazwa, bool wartosc)
{
    UstawTekst(nazwa, QString::fromLatin1(Robocze::FlagaNaTekst01(wartosc)));
}

std::int32_t TOPamiecZmiennych::PobierzLiczbe(const QString &nazwa, std::int32_t domyslna) const
{
    const int i = indeks(nazwa);
    // The default serves two cases: a missing name and a value that is not a whole number.
    return i < 0 ? domyslna : velmo::strToIntDef(m_wartosci.at(i), domyslna);
}

QString TOPamiecZmiennych::PobierzTekst(const QString &nazwa, const QString &domyslna) const
{
    const int i = indeks(nazwa);
    return i < 0 ? domyslna : m_wartosci.at(i);
}

bool TOPamiecZmiennych::PobierzLogiczna(const QString &nazwa, bool domyslna) const
{
    const int i = indeks(nazwa);
    // An entry that is present but holds something other than "1", such as "true", gives false and
    // not the default.
    return i < 0 ? domyslna : m_wartosci.at(i) == QLatin1String("1");
}
