/*
 * Turns the server's document lines into records and attaches their file names to the messages
 * they belong to. A line is parsed into device number, time, file and kind; the message time is
 * then taken from the file name, not from the line's own time field. A document and a message
 * belong together when device number and whole second agree. A time of 0 means that none could be
 * read, and such documents are left unmatched.
 */
#include "messaging/KomRQ1_Dokumenty.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "events/PomoceEV.h"
#include "tables/BXML_KomunikatyRQ1.h"

#include <unordered_map>
#include <utility>

namespace KomRQ {

bool CzytajWartoscDokumentu(QByteArrayView wartosc, TRodzajDokumentu rodzaj, TLiniaDokumentu &out)
{
    const qsizetype pierwszy = wartosc.indexOf(';');
    if (pierwszy < 0)
        return false;
    const std::optional<std::int32_t> sn = velmo::parseInt32(wartosc.first(pierwszy));
    if (!sn || *sn == 0)
        return false;
    // Only the first two semicolons separate fields; later ones stay in the file name, so
    // "7;time;a;b.pdf" gives "a;b.pdf".
    const qsizetype drugi = wartosc.indexOf(';', pierwszy + 1);
    if (drugi < 0)
        return false;
    // The output is filled only after both separators and a non-zero number are found, so a
    // rejected value leaves it untouched.
    out.SN = *sn;
    out.Czas = Robocze::TekstXMLNaDataCzas(wartosc.sliced(pierwszy + 1, drugi - pierwszy - 1));
    out.Plik = velmo::fromCp1250(wartosc.sliced(drugi + 1).toByteArray());
    out.Rodzaj = rodzaj;
    return true;
}

bool CzytajLinieDokumentu(QByteArrayView linia, TLiniaDokumentu &out)
{
    QByteArray wartosc;
    // Once a DOK tag is found its result is final: a malformed value there does not lead to a try
    // at DOW.
    if (ObslXML::WartoscZnacznika(linia, "DOK", wartosc))
        return CzytajWartoscDokumentu(wartosc, TRodzajDokumentu::DOK, out);
    if (ObslXML::WartoscZnacznika(linia, "DOW", wartosc))
        return CzytajWartoscDokumentu(wartosc, TRodzajDokumentu::DOW, out);
    return false;
}

std::vector<TLiniaDokumentu> CzytajLinieDokumentow(const QList<QByteArray> &linie)
{
    std::vector<TLiniaDokumentu> wynik;
    wynik.reserve(size_t(linie.size()));
    for (const QByteArray &l : linie) {
        TLiniaDokumentu d;
        if (CzytajLinieDokumentu(l, d))
            wynik.push_back(std::move(d));
    }
    return wynik;
}

namespace {

// Needs at least two characters, both ASCII digits; the caller checks this for the whole stamp
// first.
int dwieCyfry(QStringView s)
{
    return (s[0].unicode() - '0') * 10 + (s[1].unicode() - '0');
}

// Reads the twelve digits before the first dot as yymmddhhmmss in the years 2001 to 2099:
// "raport_240315142530.pdf" gives 2024-03-15 14:25:30. A ".zip" name in any letter case, a short
// or non-digit stamp, or an impossible date or time gives 0.
TDateTime czasDOK(const QString &plik)
{
    const qsizetype ostatniaKropka = plik.lastIndexOf(u'.');
    if (ostatniaKropka >= 0 && plik.mid(ostatniaKropka).toUpper() == QLatin1String(".ZIP"))
        return 0;
    const qsizetype kropka = plik.indexOf(u'.');
    const QStringView przed = kropka < 0 ? QStringView(plik) : QStringView(plik).left(kropka);
    if (przed.size() < 12)
        return 0;
    const QStringView t = przed.right(12);
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    const int rr = dwieCyfry(t.mid(0, 2)), mm = dwieCyfry(t.mid(2, 2)), dd = dwieCyfry(t.mid(4, 2));
    if (rr == 0 || mm == 0 || dd == 0)
        return 0;
    TDateTime data = 0, godzina = 0;
    if (!velmo::tryEncodeDate(2000 + rr, mm, dd, data)
        || !velmo::tryEncodeTime(dwieCyfry(t.mid(6, 2)), dwieCyfry(t.mid(8, 2)),
                                 dwieCyfry(t.mid(10, 2)), 0, godzina))
        return 0;
    return data + godzina;
}

} // namespace

TDateTime CzasKomunikatu(const TLiniaDokumentu &d)
{
    if (d.Rodzaj == TRodzajDokumentu::DOK)
        return czasDOK(d.Plik);
    PomoceEV::TNazwaDokumentu n;
    return PomoceEV::RozbierzNazweDokumentu(d.Plik, n) ? n.Czas : 0;
}

QString NazwaWyswietlanaDOK(const QString &plik)
{
    // The cut covers a separator, twelve digits and a dot with three letters:
    // "raport_240315142530.pdf" has 23 characters, so 6 remain, "raport". Shorter names become
    // empty instead of passing a negative length, which would return the whole name.
    return plik.left(std::max<qsizetype>(0, plik.size() - 17));
}

QString NazwaWyswietlana(const TLiniaDokumentu &d)
{
    if (d.Rodzaj == TRodzajDokumentu::DOK)
        return NazwaWyswietlanaDOK(d.Plik);
    PomoceEV::TNazwaDokumentu n;
    if (!PomoceEV::RozbierzNazweDokumentu(d.Plik, n))
        return QStringLiteral("xxx.xxx");
    // A name that itself holds "_" comes back with its extension already on it.
    if (n.Nazwa.endsWith(n.Rozszerzenie) && d.Plik.count(u'_') > 4)
        return n.Nazwa;
    return n.Nazwa + n.Rozszerzenie;
}

// Whole seconds as an integer make an exact lookup key, which floating-point times are not;
// milliseconds are dropped.
std::int64_t SekundyCzasu(TDateTime t)
{
    return velmo::dayNumber(t) * 86'400 + velmo::msOfDay(t) / 1000;
}

namespace {

struct KluczHash
{
    size_t operator()(const std::pair<std::int32_t, std::int64_t> &k) const
    {
        // Collisions only cost time, since the map still compares the full pair. Present-day
        // seconds, about 4e9, give a product near 4e15, well within 64 bits.
        return std::hash<std::int64_t>()(k.second * 1'000'003 + k.first);
    }
};

// Indexes the messages once and looks each document up, instead of scanning all messages per
// document. The index borrows the record pointers, so the records must stay in place during the
// call.
template<typename Komunikaty>
int dopasuj(const std::vector<TLiniaDokumentu> &linie, int liczba, Komunikaty komunikat)
{
    std::unordered_map<std::pair<std::int32_t, std::int64_t>, TRekBXML_KomRQ1 *, KluczHash> indeks;
    indeks.reserve(size_t(liczba));
    for (int i = 0; i < liczba; ++i) {
        TRekBXML_KomRQ1 *r = komunikat(i);
        if (r != nullptr && r->DT > 0)
            indeks.try_emplace({r->SN, SekundyCzasu(r->DT)}, r); // the first in list order
    }
    int dodane = 0;
    for (const TLiniaDokumentu &d : linie) {
        const TDateTime czas = CzasKomunikatu(d);
        if (czas <= 0)
            continue;
        const auto it = indeks.find({d.SN, SekundyCzasu(czas)});
        // A file name already on the message is not added again, so repeating the match with the
        // same lines adds nothing and returns 0.
        if (it == indeks.end() || it->second->Dokumenty.contains(d.Plik))
            continue;
        it->second->Dokumenty.append(d.Plik);
        ++dodane;
    }
    return dodane;
}

} // namespace

int DopasujDokumenty(const std::vector<TLiniaDokumentu> &linie,
                     const std::vector<TRekBXML_KomRQ1 *> &komunikaty)
{
    return dopasuj(linie, int(komunikaty.size()), [&](int i) { return komunikaty[size_t(i)]; });
}

int DopasujDokumenty(const std::vector<TLiniaDokumentu> &linie, TOBXML_KomRQ1 &tabela)
{
    // Both overloads share one algorithm and differ only in how record i is fetched; null records
    // are skipped there.
    return dopasuj(linie, tabela.LiczbaRekordow(), [&](int i) { return tabela.Rekord(i); });
}

} // namespace KomRQ
