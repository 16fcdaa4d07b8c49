/*
 * Stores interval definitions as XML records and copies whole tables to and from template files.
 * The six conditions of a definition lie in one array, starts at 0 to 2 and ends at 3 to 5;
 * tagWarunku turns an index into a tag and czytajPoleWarunku turns the tag back, so the two must
 * change together. New identifiers count down from the lowest in the table, and WczytajDefinicje
 * gives them to records stored with 0. The template functions work through a temporary second
 * table and copy every record, so the two tables share none.
 */
#include "tables/BXML_EVPrzedzialy.h"

#include "core/Cp1250.h"
#include "core/TColor.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace velmo;

namespace {

// The field tags of one condition: "A1IL" .. "A1SB" for start condition 1, "O1IL" .. for end
// condition 1 and so on.
QByteArray tagWarunku(int indeks, const char *pole)
{
    // Index 1 is a start, k = 2, giving "A2"; index 4 is an end, k = 4 - 2 = 2, giving "O2", and
    // with the field "TP" the tag is "O2TP".
    const bool start = indeks < 3;
    const int k = start ? indeks + 1 : indeks - 2;
    return QByteArray(start ? "A" : "O") + char('0' + k) + pole;
}

void zapiszWarunek(TekstRekordu &out, const TRekWarunekMomentu &w, int indeks)
{
    out.liczba(tagWarunku(indeks, "IL"), w.IL);
    out.liczba(tagWarunku(indeks, "TP"), w.TP);
    out.liczba(tagWarunku(indeks, "ID"), w.ID);
    out.tekst(tagWarunku(indeks, "SS"), w.SS, TOBXML_EVPrzedz::kTekst);
    out.tekst(tagWarunku(indeks, "SB"), w.SB, TOBXML_EVPrzedz::kTekst);
}

// A condition field of a line: "A" or "O", the condition 1..3, then the field. False for any
// other tag.
bool czytajPoleWarunku(TRekDefPrzedzialu &r, QByteArrayView tag, QByteArrayView value)
{
    // The length is tested first because the characters after it are read without a check. It also
    // lets three-letter tags such as "ASL" through to the plain fields, although they begin with
    // the same letter.
    if (tag.size() != 4 || (tag[0] != 'A' && tag[0] != 'O') || tag[1] < '1' || tag[1] > '3')
        return false;
    const int k = tag[1] - '0';
    // Poczatek and Koniec index the array unchecked and rely on the 1 to 3 test above. "O2TP"
    // gives k = 2, and Koniec(2) is element 4.
    TRekWarunekMomentu &w = tag[0] == 'A' ? r.Poczatek(k) : r.Koniec(k);
    const QByteArrayView pole = tag.sliced(2);
    if (pole == "IL")
        w.IL = liczbaPola(value);
    else if (pole == "TP")
        w.TP = liczbaPola(value);
    else if (pole == "ID")
        w.ID = liczbaPola(value);
    else if (pole == "SS")
        w.SS = tekstPola(value, TOBXML_EVPrzedz::kTekst);
    else if (pole == "SB")
        w.SB = tekstPola(value, TOBXML_EVPrzedz::kTekst);
    else
        return false;
    return true;
}

bool przelacznikPola(QByteArrayView value)
{
    // Only 1 means on; a stored 2 reads as off.
    return liczbaPola(value) == 1;
}

} // namespace

TOBXML_EVPrzedz::TOBXML_EVPrzedz(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_EVPrzedz", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_EVPrzedz::Porownaj(const TRekDefPrzedzialu &a, const TRekDefPrzedzialu &b)
{
    const QByteArray x = bajtyPola(a.NZ, kTekst), y = bajtyPola(b.NZ, kTekst);
    // The cast matters where char is signed: 'Ł' is byte 163 in cp1250 and would turn negative,
    // sorting ahead of the plain letters instead of after 'z' (122).
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return std::uint8_t(p) < std::uint8_t(q);
    });
}

void TOBXML_EVPrzedz::InicjujRekord(TRekDefPrzedzialu &r) const
{
    r = TRekDefPrzedzialu{};
    r.XID = NoweXID();
    r.KT = std::int32_t(kolorRGB(255, 223, 97));
}

std::unique_ptr<TRekDefPrzedzialu> TOBXML_EVPrzedz::NowyRekord() const
{
    auto r = std::make_unique<TRekDefPrzedzialu>();
    InicjujRekord(*r);
    return r;
}

std::int32_t TOBXML_EVPrzedz::NoweXID() const
{
    // Starting at 0 keeps positive identifiers out of the count: 5, -2 and -7 give -8, while an
    // empty table gives -1.
    std::int32_t least = 0;
    for (const auto &r : Rekordy)
        least = std::min(least, r->XID);
    return least - 1;
}

bool TOBXML_EVPrzedz::WczytajDefinicje()
{
    const bool ok = Wczytaj();
    bool nadane = false;
    for (auto &r : Rekordy) {
        if (r->XID == 0) {
            // Each number is stored in its record before the next is sought, so they stay
            // distinct: with a lowest of -3, two records with 0 get -4 and -5.
            r->XID = NoweXID();
            nadane = true;
        }
    }
    // Saving makes the new identifiers last; otherwise each load would have to hand them out
    // again.
    if (nadane) {
        Sortuj();
        Zapisz();
    }
    return ok;
}

TRekDefPrzedzialu *TOBXML_EVPrzedz::ZnajdzNazwe(const QString &text) const
{
    // Upper-casing covers Polish letters too, so "żółty" finds "ŻÓŁTY". With equal names the first
    // in the list is returned.
    const QString szukana = text.toUpper();
    for (const auto &r : Rekordy)
        if (r->NZ.toUpper() == szukana)
            return r.get();
    return nullptr;
}

void TOBXML_EVPrzedz::zapiszRekord(const TRekDefPrzedzialu &r, TekstRekordu &out, CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.liczba("XID", r.XID);
    out.liczba("KT", r.KT);
    out.liczba("KN", r.KN);
    out.tekst("NZ", r.NZ, kTekst);
    out.liczba("MT", r.MT);
    out.liczba("XT", r.XT);
    out.liczba("MK", r.MK);
    out.liczba("XK", r.XK);
    out.liczba("MO", r.MO);
    // start and end condition of each pair, pair after pair
    for (int k = 0; k < 3; ++k) {
        // The lines come out as A1, O1, A2, O2, A3, O3. The reader goes by tag, so it does not
        // depend on this order.
        zapiszWarunek(out, r.Warunki[std::size_t(k)], k);
        zapiszWarunek(out, r.Warunki[std::size_t(k + 3)], k + 3);
    }
    out.liczba("ASL", r.ASL ? 1 : 0);
    out.liczba("KBP", r.KBP ? 1 : 0);
    out.liczba("SPJ", r.SPJ ? 1 : 0);
    out.liczba("SKJ", r.SKJ ? 1 : 0);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekDefPrzedzialu> TOBXML_EVPrzedz::czytajRekord(LinieBloku block) const
{
    // the defaults first: a record without an XID line keeps the identifier they give
    auto r = NowyRekord();
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        // Condition tags are tried first; a false result passes the tag on to the plain fields
        // below, and a tag unknown there too is ignored.
        if (czytajPoleWarunku(*r, tag, value)) {
        } else if (tag == "XID") {
            r->XID = liczbaPola(value);
        } else if (tag == "KT") {
            r->KT = liczbaPola(value);
        } else if (tag == "KN") {
            r->KN = liczbaPola(value);
        } else if (tag == "NZ") {
            r->NZ = tekstPola(value, kTekst);
        } else if (tag == "MT") {
            r->MT = liczbaPola(value);
        } else if (tag == "XT") {
            r->XT = liczbaPola(value);
        } else if (tag == "MK") {
            r->MK = liczbaPola(value);
        } else if (tag == "XK") {
            r->XK = liczbaPola(value);
        } else if (tag == "MO") {
            r->MO = liczbaPola(value);
        } else if (tag == "ASL") {
            r->ASL = przelacznikPola(value);
        } else if (tag == "KBP") {
            r->KBP = przelacznikPola(value);
        } else if (tag == "SPJ") {
            r->SPJ = przelacznikPola(value);
        } else if (tag == "SKJ") {
            r->SKJ = przelacznikPola(value);
        }
    }
    // Never null: a block without any known field still yields a definition with the default
    // values.
    return r;
}

namespace SzablonyPrzedzialow {

QString PlikSzablonu(const QString &sciezkaErp)
{
    // "zima.erp" loses its last three characters and becomes "zima.bin". The rule must match the
    // naming used by the table base, because Zapisz asks about this file before replacing it. A
    // path under three characters is returned as it is.
    return sciezkaErp.size() >= 3 ? sciezkaErp.left(sciezkaErp.size() - 3) + QStringLiteral("bin")
                                  : sciezkaErp;
}

QString SciezkaWKatalogu(const QString &folder, const QString &nazwa)
{
    const QString n = nazwa.trimmed();
    // Two dots are refused anywhere in the name, so "a..b" is rejected as well; the colon rules
    // out a drive.
    if (n.isEmpty() || n == QLatin1String(".") || n.contains(QLatin1String(".."))
        || n.contains(u'/') || n.contains(u'\\') || n.contains(u':'))
        return QString();
    QString plik = n;
    // "zima" becomes "zima.erp", while "zima.txt" keeps its extension. A name such as "a.b" has an
    // extension but only three characters, and the length test below refuses it.
    if (QFileInfo(plik).suffix().isEmpty())
        plik += QStringLiteral(".erp");
    // the stored file differs from the chosen one in its last three characters: a name shorter
    // than that would put the file elsewhere
    if (plik.size() < 4)
        return QString();
    // cleanPath drops a trailing slash except on a root folder, hence the test before one is
    // added.
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith(u'/'))
        f += u'/';
    return f + plik;
}

WynikZapisu Zapisz(const TOBXML_EVPrzedz &zrodlo, const QString &sciezkaErp,
                   const std::function<bool(const QString &plik)> &zastapic)
{
    const QString plik = PlikSzablonu(sciezkaErp);
    // Asked before anything is written, so a refusal leaves the old file untouched. Without a
    // callback the file is replaced with no question.
    if (zastapic && QFileInfo::exists(plik) && !zastapic(plik))
        return WynikZapisu::Anulowano;
    TOBXML_EVPrzedz szablon;
    // Must come before Zapisz, which would otherwise write to the path set by the constructor.
    szablon.UstawSciezke(sciezkaErp);
    szablon.UsunWszystkie();
    // Dodaj takes a unique_ptr, so each record is copied and the source table keeps its own.
    for (const auto &r : zrodlo.Rekordy)
        szablon.Dodaj(std::make_unique<TRekDefPrzedzialu>(*r));
    const bool ok = szablon.Zapisz();
    szablon.UsunWszystkie();
    return ok ? WynikZapisu::Zapisano : WynikZapisu::Blad;
}

bool Wczytaj(TOBXML_EVPrzedz &cel, const QString &sciezkaErp)
{
    TOBXML_EVPrzedz szablon;
    szablon.UstawSciezke(sciezkaErp);
    // The template is read into its own table before cel is emptied. If it holds records with XID
    // 0, WczytajDefinicje also saves the template again with their new numbers.
    if (!szablon.WczytajDefinicje())
        return false;
    cel.UsunWszystkie();
    for (const auto &r : szablon.Rekordy)
        cel.Dodaj(std::make_unique<TRekDefPrzedzialu>(*r));
    return true;
}

} // namespace SzablonyPrzedzialow
