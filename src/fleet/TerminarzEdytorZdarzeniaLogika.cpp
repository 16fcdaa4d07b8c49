/*
 * Checks the texts typed into the event editor, keeps the drop-down entries in CP1250 text files
 * and works out the ModificationFlag bits. The flag functions take the flag as it stands and
 * return it with the new bits, so successive edits add up in one value.
 */
#include "fleet/TerminarzEdytorZdarzeniaLogika.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace velmo::terminarz {

bool CzyLiczbaCalkowita(const QString &tekst)
{
    if (tekst.isEmpty())
        return true;
    bool ok = false;
    // A number outside the range of int fails here too.
    tekst.toInt(&ok);
    return ok;
}

bool CzyKoszt(const QString &tekst)
{
    if (tekst.isEmpty())
        return true;
    QString t = tekst;
    // "1,5" is read as 1.5; a second comma stays in the text and makes it invalid. The C locale
    // keeps the result independent of the system's settings.
    const qsizetype przecinek = t.indexOf(u',');
    if (przecinek >= 0)
        t[przecinek] = u'.';
    bool ok = false;
    QLocale::c().toDouble(t, &ok);
    return ok;
}

QString TekstNieCalkowita(const QString &tekst)
{
    return tekst + QStringLiteral(" nie jest liczbą całkowitą");
}

QString TekstNieLiczba(const QString &tekst)
{
    return tekst + QStringLiteral(" nie jest liczbą");
}

// A missing file counts as success with an empty list. Of entries that differ only in case the
// first one stays, and the empty piece after the last line end is skipped.
bool TListaPodpowiedzi::Wczytaj()
{
    m_pozycje.clear();
    QFile f(m_plik);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray linia : f.readAll().split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        const QString s = fromCp1250(linia);
        if (!s.isEmpty() && !m_pozycje.contains(s, Qt::CaseInsensitive))
            m_pozycje << s;
    }
    return true;
}

bool TListaPodpowiedzi::Dodaj(const QString &wartosc)
{
    if (wartosc.isEmpty() || m_pozycje.contains(wartosc, Qt::CaseInsensitive))
        return true;
    m_pozycje << wartosc;
    QByteArray b;
    for (const QString &s : m_pozycje)
        b += toCp1250(s) + "\r\n";
    // QSaveFile replaces the old list only at commit, so a failed write leaves the earlier file in
    // place.
    QSaveFile f(m_plik);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && f.commit();
}

QString PlikTematow()
{
    return QStringLiteral("TerminarzTematyLista.txt");
}
QString PlikTelefonow()
{
    return QStringLiteral("TerminarzTelefonyLista.txt");
}
QString PlikEmaili()
{
    return QStringLiteral("TerminarzEmailLista.txt");
}

std::int32_t FlagaKonca(std::int32_t flaga, TDateTime koniec, const TZaladowanaSeria &z)
{
    if (koniec < z.GroupEndTime)
        return flaga | 1;
    if (koniec > z.GroupEndTime)
        return flaga | 2;
    // Clears bits 1 and 2 and keeps the others: a flag of 6 becomes 4.
    return flaga & ~3;
}

std::int32_t FlagaKroku(std::int32_t flaga, std::int32_t wartosc, std::int32_t zapisana)
{
    // Three different steps share bit 4, so an equal value leaves the bit alone: another step may
    // have set it.
    return wartosc != zapisana ? flaga | 4 : flaga;
}

std::int32_t FlagaFinishLkm(std::int32_t flaga, std::int32_t wartosc, const TZaladowanaSeria &z)
{
    if (wartosc < z.FinishLkm)
        return flaga | 32;
    if (wartosc > z.FinishLkm)
        return flaga | 128;
    return flaga;
}

std::int32_t FlagaFinishMh(std::int32_t flaga, std::int32_t wartosc, const TZaladowanaSeria &z)
{
    if (wartosc < z.FinishMh)
        return flaga | 16;
    if (wartosc > z.FinishMh)
        return flaga | 64;
    return flaga;
}

} // namespace velmo::terminarz
