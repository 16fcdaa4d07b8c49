/*
 * Recognises farm fields and cut-outs among ordinary area records by their R1 and name texts,
 * fills in new ones, and builds the two-level list that joins them. The join goes by key text
 * alone: a field carries its key inside R1, a cut-out in front of the first "|" of its name.
 * ZbudujListePol clears a list, stamps it, fills it and then computes the areas, and
 * OdswiezListePol repeats this only when the stamp no longer matches the table. Entries hold bare
 * pointers to the table's records, so a list has to be refreshed before it is used again after a
 * load, save or deletion.
 */
#include "tables/BXML_ObszaryPola.h"

#include "tables/BXML_Obszary.h"

#include <QHash>

#include <algorithm>
#include <exception>

namespace PolaObszarow {

// Fifteen digits down to the millisecond: 5 March 2024, 14:07:09.045 gives "240305140709045".
QString KluczPola(const QDateTime &czasLokalny)
{
    return czasLokalny.toString(QStringLiteral("yyMMddHHmmsszzz"));
}

QString NowyKluczPola()
{
    return KluczPola(QDateTime::currentDateTime());
}

// With a fifteen-digit key and a one-digit count the text takes 9 + 1 + 15 + 1 + 1 = 27
// characters, within the 32 of R1.
QString R1Pola(const QString &klucz, int liczbaWycinkow)
{
    return QLatin1String(kZnacznikPola) + QLatin1Char('|') + klucz + QLatin1Char('|')
           + QString::number(liczbaWycinkow);
}

QString NazwaWycinka(const QString &klucz, int numer)
{
    return klucz + QLatin1Char('|') + QString::number(numer);
}

// On false klucz keeps its earlier value. "_rol_lvl0|K" has a single separator and is refused,
// while "_rol_lvl0|K|0" passes and gives "K".
bool CzyPole(const TRekObszary &r, QString *klucz)
{
    if (!r.R1.startsWith(QLatin1String(kZnacznikPola)))
        return false;
    // more than two parts: the mark, the key and at least one more
    const qsizetype a = r.R1.indexOf(QLatin1Char('|'));
    if (a < 0)
        return false;
    const qsizetype b = r.R1.indexOf(QLatin1Char('|'), a + 1);
    if (b < 0)
        return false;
    if (klucz)
        *klucz = r.R1.mid(a + 1, b - a - 1);
    return true;
}

bool CzyWycinek(const TRekObszary &r)
{
    return r.R1 == QLatin1String(kZnacznikWycinka);
}

bool KluczWycinka(const TRekObszary &r, QString &klucz)
{
    // Only the first "|" counts, so "K|3" gives "K"; without one, klucz is left untouched.
    const qsizetype a = r.NZ.indexOf(QLatin1Char('|'));
    if (a < 0)
        return false;
    klucz = r.NZ.left(a);
    return true;
}

bool CzyRekordRolniczy(const TRekObszary &r)
{
    return !r.R1.isEmpty() || !r.R2.isEmpty();
}

bool CzyZachowacPrzyImporcie(const TRekObszary &r)
{
    return r.R1.contains(QLatin1String(kZnacznikPola))
           || r.R1.contains(QLatin1String(kZnacznikWycinka));
}

QString TekstHektarow(double metry2)
{
    return metry2 <= 0 ? QStringLiteral("0") : QString::asprintf("%.2f", metry2 / 10000);
}

QString TekstMetrow(double metry2)
{
    return metry2 <= 0 ? QStringLiteral("0") : QString::asprintf("%.2f", metry2);
}

QString TekstPowierzchniRysunku(double metry2)
{
    return QString::asprintf("Powierzchnia: %.2f ha", metry2 <= 0 ? 0.0 : metry2 / 10000);
}

} // namespace PolaObszarow

// The record is only filled in, not added to the table, so two calls with no insertion between
// them give the same ID.
void TOBXML_Obszary::InicjujPole(TRekObszary &r, const QString &nazwa, const QString &klucz) const
{
    InicjujRekord(r);
    r.ID = NajwiekszeId() + 1;
    r.NZ = nazwa;
    r.R1 = PolaObszarow::R1Pola(klucz, 0);
    r.IK = PolaObszarow::kBezIkony;
    r.KL = PolaObszarow::kKolorNowegoPola;
}

void TOBXML_Obszary::InicjujWycinek(TRekObszary &r, const QString &klucz, int numer) const
{
    InicjujRekord(r);
    r.ID = NajwiekszeId() + 1;
    r.NZ = PolaObszarow::NazwaWycinka(klucz, numer);
    r.R1 = QLatin1String(PolaObszarow::kZnacznikWycinka);
    r.IK = PolaObszarow::kBezIkony;
    r.KL = 0;
}

namespace {

// Two passes over the table, because a cut-out may stand before its field; every field has to be
// in wgKlucza before the first cut-out is looked up.
void polaObszZbuduj(const TOBXML_Obszary &tabela, TRekListaPol &lista)
{
    // the fields by key, so that a cut-out finds its field without a walk over the list
    QHash<QString, RObszOK *> wgKlucza;
    wgKlucza.reserve(tabela.LiczbaRekordow());
    lista.Pola.reserve(std::size_t(tabela.LiczbaRekordow()));
    QString klucz;
    for (const auto &r : tabela.Rekordy) {
        // CzyPole has to run first, as it fills the klucz that the second test looks up.
        if (!PolaObszarow::CzyPole(*r, &klucz) || wgKlucza.contains(klucz))
            continue; // the first record of a key wins
        // Each entry has its own allocation, so the bare pointer kept in wgKlucza stays valid
        // while Pola takes the entry over and grows.
        auto pole = std::make_unique<RObszOK>();
        pole->Klucz = klucz;
        pole->Obszar = r.get();
        wgKlucza.insert(klucz, pole.get());
        lista.Pola.push_back(std::move(pole));
    }
    std::vector<QString> osierocone;
    for (const auto &r : tabela.Rekordy) {
        if (!PolaObszarow::CzyWycinek(*r))
            continue;
        // A name without "|" and a key that no field has both end in nullptr, which makes the
        // cut-out an orphan.
        RObszOK *pole = PolaObszarow::KluczWycinka(*r, klucz) ? wgKlucza.value(klucz) : nullptr;
        if (!pole) {
            osierocone.push_back(QString::number(r->ID));
            continue;
        }
        RObszOK w;
        w.Obszar = r.get();
        pole->Wycinki.push_back(std::move(w));
    }
    // The order is that of text, so "10" comes before "9"; sorting also brings equal ids together,
    // which std::unique needs.
    std::sort(osierocone.begin(), osierocone.end());
    osierocone.erase(std::unique(osierocone.begin(), osierocone.end()), osierocone.end());
    lista.Osierocone = QStringList(osierocone.begin(), osierocone.end());
}

} // namespace

bool TOBXML_Obszary::ZbudujListePol(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia) const
{
    WyczyscListePol(lista);
    // Stamped before filling, so a partly filled list counts as current too; only the false result
    // of this call tells of it.
    lista.Tabela = this;
    lista.StanTabeli = m_stanRekordow;
    bool ok = true;
    try {
        polaObszZbuduj(*this, lista);
    } catch (const std::exception &) {
        ok = false;
    }
    // the entries made so far get their areas all the same
    PoliczPowierzchnie(lista, powierzchnia);
    return ok;
}

void TOBXML_Obszary::WyczyscListePol(TRekListaPol &lista)
{
    lista.Osierocone.clear();
    lista.Pola.clear();
    // Without a table the list is current for none, so the next OdswiezListePol rebuilds it.
    lista.Tabela = nullptr;
    lista.StanTabeli = 0;
}

// Reads the records through the entries, so the list must be current; the returned entry belongs
// to the list and is gone after a rebuild.
RObszOK *TOBXML_Obszary::ZnajdzPole(const TRekListaPol &lista, std::int32_t id,
                                    const QString &klucz)
{
    for (const auto &p : lista.Pola) {
        if (id == -1 ? (p->Klucz == klucz) : (p->Obszar && p->Obszar->ID == id))
            return p.get();
    }
    return nullptr;
}

// A field of 50000 m2 with cut-outs of 12000 and 3000 gets a net area of 35000; overlaps between
// cut-outs are not taken into account.
void TOBXML_Obszary::PoliczPowierzchnie(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia)
{
    for (const auto &p : lista.Pola) {
        p->Powierzchnia = p->Obszar ? powierzchnia(&p->Obszar->WW) : 0;
        double wycinki = 0;
        for (RObszOK &w : p->Wycinki) {
            w.Powierzchnia = w.Obszar ? powierzchnia(&w.Obszar->WW) : 0;
            w.PowierzchniaNetto = -1;
            wycinki += w.Powierzchnia;
        }
        p->PowierzchniaNetto = p->Powierzchnia - wycinki;
    }
}

bool TOBXML_Obszary::ListaPolAktualna(const TRekListaPol &lista) const
{
    return lista.Tabela == this && lista.StanTabeli == m_stanRekordow;
}

bool TOBXML_Obszary::OdswiezListePol(TRekListaPol &lista, FunkcjaPowierzchni powierzchnia) const
{
    return ListaPolAktualna(lista) || ZbudujListePol(lista, powierzchnia);
}
