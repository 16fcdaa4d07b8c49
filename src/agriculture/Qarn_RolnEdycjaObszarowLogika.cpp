/*
 * Holds the rules for editing farm fields: storing a redrawn outline, deleting a field, merging
 * the server's answer into the table, assigning an icon or KL to several fields and filtering by
 * text. A field and its cut-outs are separate records tied together by name: R1 of the field gives
 * the key and the number of cut-outs, and the cut-out's NZ is made from that key and its number.
 * Most functions therefore read the key and count first and then look the cut-outs up. In L1, bit
 * 1 means the server holds the record and bit 2 that it was changed here since. The functions
 * change the table in memory, and saving it is left to the caller.
 */
#include "agriculture/Qarn_RolnEdycjaObszarowLogika.h"

#include "agriculture/ExcLog.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "shell/WprowadzDateCzas.h"
#include "tables/TekstRekordu.h"

#include <QRegularExpression>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Qarn_RolnEdycjaObszarow {

namespace {

// The cut-out record named after the key and number, wherever it stands (also an orphan).
TRekObszary *edObsWycinek(const TOBXML_Obszary &tabela, const QString &nazwa)
{
    for (const auto &r : tabela.Rekordy)
        if (PolaObszarow::CzyWycinek(*r) && r->NZ == nazwa)
            return r.get();
    return nullptr;
}

// Gives an empty key when the record is not a field.
QString edObsKlucz(const TRekObszary &pole)
{
    QString k;
    return PolaObszarow::CzyPole(pole, &k) ? k : QString();
}

// The number fields of an OBSZAR block and the vertex lines must read whole.
bool edObsLiczba(QByteArrayView v)
{
    const QByteArrayView t = v.trimmed();
    if (t.isEmpty())
        return true;
    // The whole trimmed text must be an integer that fits 64 bits: " 12 " reads, "12.5" and "12x"
    // do not. An empty value was accepted above.
    bool ok = false;
    (void)t.toLongLong(&ok);
    return ok;
}

bool edObsBlokPoprawny(std::span<const QByteArrayView> blok)
{
    static const QByteArrayView liczbowe[] = {"ID", "IDSRV", "IK", "T1", "T2", "B1", "KL", "L1"};
    // The first and last lines are the block's opening and closing markers, so they are not read
    // as fields.
    for (std::size_t i = 1; i + 1 < blok.size(); ++i) {
        const QByteArrayView linia = blok[i];
        if (linia.trimmed().isEmpty())
            continue;
        QByteArrayView tag, wartosc;
        if (!velmo::poleLinii(linia, tag, wartosc))
            return false;
        if (tag == "WW") {
            // The vertex is split at its first comma, so "1,2" passes, while "1,2,3" fails because
            // "2,3" is not a number.
            const qsizetype c = wartosc.indexOf(',');
            if (c < 0 || !edObsLiczba(wartosc.first(c)) || !edObsLiczba(wartosc.sliced(c + 1)))
                return false;
        } else if (std::find(std::begin(liczbowe), std::end(liczbowe), tag) != std::end(liczbowe)) {
            if (!edObsLiczba(wartosc))
                return false;
        }
    }
    return true;
}

} // namespace

// The count is the third part of R1 between "|" signs: "a|b|3" gives 3. Fewer than three parts,
// text that is not a number or a negative number give 0, so callers can loop from 1 to the result
// without a check.
int LiczbaWycinkow(const TRekObszary &pole)
{
    const QStringList czesci = pole.R1.split(QLatin1Char('|'));
    return czesci.size() > 2 ? std::max(0, czesci[2].trimmed().toInt()) : 0;
}

// Works in a fixed order: first the number of cut-outs is matched to the drawing, then the
// addresses are stored, then the vertices are written. `nowyKlucz` is used only when the number of
// cut-outs falls; it must not be a key already in use, or the renamed cut-outs would share names
// with others.
void ZapiszObrys(TOBXML_Obszary &tabela, TRekListaPol &lista, TRekObszary &pole, const TObrysPola &obrys,
                 const QString &nowyKlucz)
{
    tabela.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    QString klucz = edObsKlucz(pole);
    const bool wpis = TOBXML_Obszary::ZnajdzPole(lista, pole.ID, QString()) != nullptr;
    if (obrys.Przerysowany && wpis) {
        const int n = LiczbaWycinkow(pole);
        // The first outline is the field's outer edge and the rest are cut-outs, so four outlines
        // mean m = 3; an empty list gives 0, not -1.
        const int m = std::max(0, int(obrys.Obrysy.size()) - 1);
        // With n = 3 and m = 1, cut-out 1 is renamed to the new key and numbers 2 and 3 keep the
        // old one. The field then takes the new key with a count of 1, so it no longer finds them.
        if (m < n) {
            // the cut-outs the field keeps move to a new key; the others keep the old one and
            // belong to no field any more
            for (int i = 1; i <= m; ++i)
                if (TRekObszary *w = edObsWycinek(tabela, PolaObszarow::NazwaWycinka(klucz, i)))
                    w->NZ = PolaObszarow::NazwaWycinka(nowyKlucz, i);
            klucz = nowyKlucz;
            pole.R1 = PolaObszarow::R1Pola(klucz, m);
        } else if (m > n) {
            for (int i = n + 1; i <= m; ++i) {
                // A record that already bears the wanted name is taken over instead of adding a
                // second one, since lookups by name return the first match.
                TRekObszary *w = edObsWycinek(tabela, PolaObszarow::NazwaWycinka(klucz, i));
                if (!w) {
                    auto nowy = std::make_unique<TRekObszary>();
                    tabela.InicjujWycinek(*nowy, klucz, i);
                    nowy->R2.clear();
                    w = tabela.Dodaj(std::move(nowy));
                }
                // A record taken over is brought to the same state as a new one; L1 = 0 makes it
                // local, with no change pending.
                w->NZ = PolaObszarow::NazwaWycinka(klucz, i);
                w->R1 = QLatin1String(PolaObszarow::kZnacznikWycinka);
                w->B1 &= ~1;
                w->L1 = 0;
            }
            tabela.Sortuj();
            pole.R1 = PolaObszarow::R1Pola(klucz, m);
        }
        // The cut-outs below are reached through the field's entry in this list, so it must be
        // rebuilt after records were added or renamed.
        tabela.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    }
    // a changed address list is stored first, also into a field that had none (or emptied), so
    // that the addresses typed in are never lost; the outline rule then follows the stored list
    if (obrys.AdresyZmienione)
        pole.WA = obrys.Adresy;
    // Drawn vertices are stored only for a field without addresses; one that has addresses keeps
    // the vertices it had.
    if (pole.WA.empty()) {
        if (obrys.Przerysowany) {
            const int m = std::max(0, int(obrys.Obrysy.size()) - 1);
            // The old cut-out vertices are emptied before the new ones are written, so a cut-out
            // that gets no new outline does not keep its former shape.
            if (const RObszOK *e = TOBXML_Obszary::ZnajdzPole(lista, pole.ID, QString()))
                for (const RObszOK &w : e->Wycinki)
                    if (w.Obszar)
                        w.Obszar->WW.clear();
            pole.WW = obrys.Obrysy.empty() ? std::vector<velmo::MicroPoint>{} : obrys.Obrysy[0];
            for (int i = 1; i <= m; ++i)
                if (TRekObszary *w = edObsWycinek(tabela, PolaObszarow::NazwaWycinka(klucz, i)))
                    w->WW = obrys.Obrysy[std::size_t(i)];
            tabela.ProstokatyOtaczajace();
        }
    }
    // A field the server holds is marked as changed, which is what the choice of unsynchronised
    // fields looks for; a local field stays unmarked.
    if (pole.L1 & 1)
        pole.L1 |= 2;
    tabela.ZbudujListePol(lista, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
}

// The outer edge comes first even when it is empty. Missing or empty cut-outs are left out, so a
// position in the result need not equal the cut-out's number: if number 1 is empty, number 2
// stands at index 1.
TLonLatList ObrysyPola(const TOBXML_Obszary &tabela, const TRekObszary &pole)
{
    TLonLatList o{pole.WW};
    const QString klucz = edObsKlucz(pole);
    const int n = LiczbaWycinkow(pole);
    for (int i = 1; i <= n; ++i) {
        const TRekObszary *w = edObsWycinek(tabela, PolaObszarow::NazwaWycinka(klucz, i));
        if (w && !w->WW.empty())
            o.push_back(w->WW);
    }
    return o;
}

int MinutyCzasu(const QString &tekst)
{
    return WprowadzCzas::TekstCzasuNaMinuty(tekst);
}

// Any negative number of minutes is passed on as -1, so -5 and -1 give the same text.
QString TekstCzasu(int minuty)
{
    return WprowadzCzas::MinutyNaTekst(minuty < 0 ? -1 : minuty);
}

std::vector<std::int32_t> IdyUsuwanych(const TOBXML_Obszary &tabela, const TRekObszary &pole)
{
    std::vector<std::int32_t> idy{pole.ID};
    const QString klucz = edObsKlucz(pole);
    const int n = LiczbaWycinkow(pole);
    for (int i = 1; i <= n; ++i)
        if (const TRekObszary *w = edObsWycinek(tabela, PolaObszarow::NazwaWycinka(klucz, i)))
            idy.push_back(w->ID);
    return idy;
}

// The ids are walked backwards: the list from IdyUsuwanych starts with the field, so the cut-outs
// come out first, the last one leading, and the field closes the list. Records that are local or
// have no server id are left out.
std::vector<std::int32_t> IdySerweraDoUsuniecia(const TOBXML_Obszary &tabela, const std::vector<std::int32_t> &idy)
{
    std::vector<std::int32_t> wynik;
    for (auto it = idy.rbegin(); it != idy.rend(); ++it) {
        const TRekObszary *r = tabela.ObszarWgId(*it);
        if (r && (r->L1 & 1) && r->IDSRV > 0)
            wynik.push_back(r->IDSRV);
    }
    return wynik;
}

// The server goes first and the table second. The first answer other than 200 ends the work with
// false and no local record removed; because the field's own id is last in the list, it has not
// been requested if a cut-out is refused. False is also returned for an unknown id.
bool UsunPole(TOBXML_Obszary &tabela, std::int32_t idPola, bool zSerwera,
              const std::function<int(std::int32_t idSerwera)> &usunZSerwera)
{
    if (!tabela.Indeks.posortowany)
        tabela.Sortuj();
    const TRekObszary *pole = tabela.ObszarWgId(idPola);
    if (!pole)
        return false;
    // The ids are collected before anything is removed, because finding the cut-outs needs the
    // field's key and count.
    const std::vector<std::int32_t> idy = IdyUsuwanych(tabela, *pole);
    if (zSerwera && (pole->L1 & 1)) {
        for (const std::int32_t s : IdySerweraDoUsuniecia(tabela, idy))
            if (usunZSerwera(s) != 200)
                return false;
    }
    const std::unordered_set<std::int32_t> usuwane(idy.begin(), idy.end());
    if (tabela.UsunJesli([&usuwane](const TRekObszary &r) { return usuwane.count(r.ID) > 0; }) > 0)
        tabela.Sortuj();
    return true;
}

TWynikImportu ImportujPola(TOBXML_Obszary &tabela, QByteArrayView odpowiedz, const QString &folderLogu)
{
    TWynikImportu wynik;
    const std::vector<QByteArrayView> linie = velmo::linieTekstu(odpowiedz);
    // A blank answer must end here: the last step below would otherwise find no ids from the
    // server and turn its records into local ones.
    if (std::all_of(linie.begin(), linie.end(), [](QByteArrayView l) { return l.trimmed().isEmpty(); })) {
        wynik.Pusty = true;
        return wynik;
    }
    // 1. every block read before anything changes
    std::vector<std::unique_ptr<TRekObszary>> przyjete;
    std::unordered_set<std::int32_t> naSerwerze;
    const QByteArrayView znacznik = "OBSZAR";
    auto pominiety = [&](std::size_t linia) {
        ++wynik.Pominiete;
        Qarn_ExcLog::ZapiszWyjatek(folderLogu, QStringLiteral("Excn.log"),
                                   QStringLiteral("Import obszarów: pominięto uszkodzony blok w linii %1")
                                           .arg(linia + 1));
    };
    std::ptrdiff_t start = -1;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        // An opening marker while a block is still open means that block was never closed; it is
        // reported by its own first line and reading starts afresh from the new marker.
        if (velmo::liniaZnacznika(linie[i], znacznik, false)) {
            if (start >= 0)
                pominiety(std::size_t(start));
            start = std::ptrdiff_t(i);
        } else if (start >= 0 && velmo::liniaZnacznika(linie[i], znacznik, true)) {
            const std::span<const QByteArrayView> blok(linie.data() + start, i - std::size_t(start) + 1);
            if (!edObsBlokPoprawny(blok)) {
                pominiety(std::size_t(start));
            } else {
                QList<QByteArray> kopia;
                kopia.reserve(qsizetype(blok.size()));
                for (QByteArrayView l : blok)
                    kopia.append(l.toByteArray());
                std::unique_ptr<TRekObszary> r = tabela.RekordZLinii(kopia);
                if (!r) {
                    pominiety(std::size_t(start));
                } else {
                    // The id is noted before the record is filtered, so a block that is not taken
                    // over still counts as present on the server in the last step.
                    if (r->IDSRV > 0)
                        naSerwerze.insert(r->IDSRV);
                    if (PolaObszarow::CzyZachowacPrzyImporcie(*r))
                        przyjete.push_back(std::move(r));
                }
            }
            start = -1;
        }
    }
    if (start >= 0)
        pominiety(std::size_t(start));
    // 2. the merge
    std::unordered_map<std::int32_t, TRekObszary *> wgIdSerwera;
    for (const auto &r : tabela.Rekordy)
        if (r->IDSRV > 0)
            wgIdSerwera[r->IDSRV] = r.get(); // the last one in table order
    std::unordered_set<std::int32_t> zajete;
    for (const auto &r : tabela.Rekordy)
        zajete.insert(r->ID);
    std::int32_t najwieksze = tabela.NajwiekszeId();
    std::vector<TRekObszary *> zmienione;
    for (auto &srv : przyjete) {
        if (srv->IK < 0)
            srv->IK = PolaObszarow::kBezIkony;
        TRekObszary *lokalny = nullptr;
        if (srv->IDSRV > 0) {
            const auto it = wgIdSerwera.find(srv->IDSRV);
            if (it != wgIdSerwera.end())
                lokalny = it->second;
        }
        // The block replaces the whole local record, including changes not yet sent; only the
        // local id is put back.
        if (lokalny) {
            // the record keeps its own id until it takes the server's: an id in the block that
            // another record holds would otherwise give two records one id
            const std::int32_t id = lokalny->ID;
            *lokalny = std::move(*srv);
            lokalny->ID = id;
        } else {
            // Only a block without a server id whose own id is positive and free keeps that id.
            // The others get the next one above the largest: with 40 as the largest, the new
            // record gets 41 and the one after it 42.
            if (srv->ID <= 0 || srv->IDSRV > 0 || zajete.count(srv->ID))
                srv->ID = najwieksze + 1;
            zajete.insert(srv->ID);
            lokalny = tabela.Dodaj(std::move(srv));
            // A later block with the same server id then updates this record instead of adding
            // another.
            if (lokalny->IDSRV > 0)
                wgIdSerwera[lokalny->IDSRV] = lokalny;
        }
        najwieksze = std::max(najwieksze, lokalny->ID);
        lokalny->L1 |= 1;
        if (lokalny->IDSRV > 0)
            zmienione.push_back(lokalny);
        ++wynik.Przyjete;
    }
    // The server's ids are taken over in one call after the merge, when the records have their
    // contents and distinct new ids have been given out.
    tabela.PrzyjmijIdySerwera(zmienione);
    // 3. what the server no longer holds is local again
    for (const auto &r : tabela.Rekordy)
        if (r->IDSRV > 0 && (r->L1 & 1) && !naSerwerze.count(r->IDSRV)) {
            r->IDSRV = 0;
            r->L1 &= ~1;
        }
    tabela.Sortuj();
    return wynik;
}

// Sets either the icon or KL, as `ikona` tells, and leaves the other alone. The result is true
// once a chosen field other than the current one is found in the table, even if it already had
// that value; unknown ids are skipped.
bool PrzydzielInnym(TOBXML_Obszary &tabela, const std::vector<std::int32_t> &wybrane,
                    std::int32_t biezaceId, bool ikona, std::int32_t ik, std::int32_t kl)
{
    bool zmiana = false;
    for (std::int32_t id : wybrane) {
        // the current field takes its own change when it is saved
        if (id == biezaceId)
            continue;
        TRekObszary *r = tabela.ObszarWgId(id);
        if (!r)
            continue;
        if (ikona)
            r->IK = ik < 0 ? PolaObszarow::kBezIkony : ik;
        else
            r->KL = kl;
        if (r->L1 & 1)
            r->L1 |= 2;
        zmiana = true;
    }
    return zmiana;
}

// The pattern may begin anywhere in the value but must reach its end, without regard to case:
// "las" matches "Stary Las" but not "Las 2", while "las*" matches both. An empty filter lets
// everything through.
bool PasujeDoFiltra(const QString &wartosc, const QString &filtr)
{
    if (filtr.isEmpty())
        return true;
    // "*" any run of characters, "?" one character, everything else itself ("/" included)
    QString wz = QStringLiteral("\\A.*");
    for (const QChar c : filtr) {
        if (c == u'*')
            wz += QStringLiteral(".*");
        else if (c == u'?')
            wz += u'.';
        else
            wz += QRegularExpression::escape(QString(c));
    }
    // "\z" matches only at the very end, whereas "$" would also match before a closing line break.
    wz += QStringLiteral("\\z");
    const QRegularExpression wzorzec(wz, QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
    return wzorzec.match(wartosc).hasMatch();
}

} // namespace Qarn_RolnEdycjaObszarow
