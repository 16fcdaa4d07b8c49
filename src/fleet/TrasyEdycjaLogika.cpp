/*
 * Works on copies of the stored routes, so edits stay out of the store until Zastosuj writes them.
 * Wczytaj fills Wpisy and Sortuj builds Kolejnosc, an index over it; grid rows go through
 * Kolejnosc, while Biezacy indexes Wpisy directly, so sorting again does not change the current
 * entry. PrzejmijPola has to run before UstawBiezacy moves on, or the typed fields are lost. Usun
 * reads the whole list again, which drops edits not yet applied.
 */
#include "fleet/TrasyEdycjaLogika.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "events/CacheDanychB.h"
#include "reporting/common/BazaTras.h"

#include <algorithm>

namespace {

// Texts sort by their bytes in the file's code page.
int trasyEd_porownajTeksty(const QString &a, const QString &b)
{
    // The order is that of byte values: capitals come before small letters, and Polish letters
    // after all of ASCII, so "Żuraw" follows "zebra".
    const QByteArray x = velmo::toCp1250(a), y = velmo::toCp1250(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

int trasyEd_porownajLiczby(double a, double b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TTrasyEdycjaLogika::TTrasyEdycjaLogika()
{
    // The cache is looked up on each call, not at construction, so it may be created later; until
    // then names are empty. Wczytaj calls this function for each route, so a replacement must not
    // be an empty function.
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
}

TOBazaTras *TTrasyEdycjaLogika::baza() const
{
    return Baza ? Baza : OBazaTras;
}

QString TTrasyEdycjaLogika::Naglowek(int kolumna)
{
    switch (kolumna) {
    case Nazwa:
        return QStringLiteral("Nazwa");
    case Poczatek:
        return QStringLiteral("Początek");
    case Czas:
        return QStringLiteral("Czas");
    case Pojazd:
        return QStringLiteral("Pojazd");
    default:
        return {};
    }
}

void TTrasyEdycjaLogika::Wczytaj()
{
    Wpisy.clear();
    // Biezacy is an index into the list just cleared; kept, it would point at whichever route
    // lands there next.
    Biezacy = -1;
    if (TOBazaTras *b = baza())
        for (const TRekZapisanaTrasa *t : b->Trasy()) {
            TWpisTrasy w;
            w.Id = t->Id;
            w.IdPojazdu = t->IdPojazdu;
            // The name is taken once at load, so sorting by vehicle works on the copy and does not
            // ask the cache again.
            w.NazwaPojazdu = NazwaPojazdu(t->IdPojazdu).left(TWpisTrasy::kNazwa);
            w.Od = t->Od;
            w.Do = t->Do;
            w.Nazwa = t->Nazwa.left(TWpisTrasy::kNazwa);
            w.Opis = t->Opis.left(TWpisTrasy::kOpis);
            Wpisy.push_back(std::move(w));
        }
    // Runs without a store too, so that Kolejnosc empties together with Wpisy.
    Sortuj();
    ZastosujAktywny = false;
}

void TTrasyEdycjaLogika::Sortuj()
{
    // The index restarts from load order each time, so ties fall back to the store's order and not
    // to the previous sort.
    Kolejnosc.resize(Wpisy.size());
    for (std::size_t i = 0; i < Wpisy.size(); ++i)
        Kolejnosc[i] = int(i);
    auto porownaj = [this](const TWpisTrasy &a, const TWpisTrasy &b) {
        switch (KolumnaSortowania) {
        case Poczatek:
            return trasyEd_porownajLiczby(a.Od, b.Od);
        case Czas:
            return trasyEd_porownajLiczby(a.Do - a.Od, b.Do - b.Od);
        case Pojazd:
            // Routes of one vehicle are ordered among themselves by route name.
            if (const int c = trasyEd_porownajTeksty(a.NazwaPojazdu, b.NazwaPojazdu))
                return c;
            return trasyEd_porownajTeksty(a.Nazwa, b.Nazwa);
        default:
            return trasyEd_porownajTeksty(a.Nazwa, b.Nazwa);
        }
    };
    std::stable_sort(Kolejnosc.begin(), Kolejnosc.end(), [&](int x, int y) {
        const int c = porownaj(Wpisy[std::size_t(x)], Wpisy[std::size_t(y)]);
        // Descending order turns the test round instead of reversing the result, so equal entries
        // keep load order both ways. Both tests are strict, as std::stable_sort requires.
        return Rosnaco ? c < 0 : c > 0;
    });
}

void TTrasyEdycjaLogika::SortujWg(int kolumna)
{
    if (kolumna < 0 || kolumna >= LiczbaKolumn)
        return;
    if (kolumna == KolumnaSortowania) {
        Rosnaco = !Rosnaco;
    } else {
        KolumnaSortowania = kolumna;
        Rosnaco = true;
    }
    Sortuj();
}

const TWpisTrasy *TTrasyEdycjaLogika::Wiersz(int wiersz) const
{
    if (wiersz < 0 || wiersz >= int(Kolejnosc.size()))
        return nullptr;
    // The pointer leads into Wpisy and is good only until the next Wczytaj.
    return &Wpisy[std::size_t(Kolejnosc[std::size_t(wiersz)])];
}

QString TTrasyEdycjaLogika::Tekst(int kolumna, int wiersz) const
{
    const TWpisTrasy *w = Wiersz(wiersz);
    if (!w)
        return {};
    switch (kolumna) {
    case Nazwa:
        return w->Nazwa;
    case Poczatek:
        return QString::fromLatin1(BazaTras::DataCzasTrasy(w->Od).left(16));
    case Czas:
        return QString::fromLatin1(Robocze::CzasTrwaniaTekst(w->Do - w->Od));
    case Pojazd:
        return w->NazwaPojazdu;
    default:
        return {};
    }
}

bool TTrasyEdycjaLogika::TenSamMoment(TDateTime a, TDateTime b)
{
    // Seconds are cut off, not rounded: 10:15:00 and 10:15:59 are the same moment, 10:15:59 and
    // 10:16:00 are not.
    velmo::DateTimeParts x = velmo::decodeDateTime(a), y = velmo::decodeDateTime(b);
    x.second = y.second = 0;
    x.msec = y.msec = 0;
    return x == y;
}

bool TTrasyEdycjaLogika::PrzejmijPola(const TPola &pola)
{
    if (Biezacy < 0 || Biezacy >= int(Wpisy.size()))
        return false;
    TWpisTrasy &w = Wpisy[std::size_t(Biezacy)];
    bool zmiana = false;
    if (pola.Nazwa != w.Nazwa) {
        w.Nazwa = pola.Nazwa.left(TWpisTrasy::kNazwa);
        zmiana = true;
    }
    // A time equal to the minute leaves the stored value alone, so its seconds survive and merely
    // visiting a route does not mark it changed.
    if (!TenSamMoment(pola.Od, w.Od)) {
        w.Od = pola.Od;
        zmiana = true;
    }
    if (!TenSamMoment(pola.Do, w.Do)) {
        w.Do = pola.Do;
        zmiana = true;
    }
    if (pola.Opis != w.Opis) {
        w.Opis = pola.Opis.left(TWpisTrasy::kOpis);
        zmiana = true;
    }
    if (zmiana) {
        w.Zmieniony = true;
        ZastosujAktywny = true;
    }
    return zmiana;
}

void TTrasyEdycjaLogika::UstawBiezacy(int wiersz)
{
    // Wiersz checks the range before Kolejnosc is indexed. What is stored is the entry's index,
    // not the row.
    Biezacy = Wiersz(wiersz) ? Kolejnosc[std::size_t(wiersz)] : -1;
}

TTrasyEdycjaLogika::TPola TTrasyEdycjaLogika::PolaBiezacego() const
{
    if (Biezacy < 0 || Biezacy >= int(Wpisy.size()))
        return {};
    const TWpisTrasy &w = Wpisy[std::size_t(Biezacy)];
    return {w.Nazwa, w.Od, w.Do, w.Opis};
}

bool TTrasyEdycjaLogika::Zastosuj()
{
    TOBazaTras *b = baza();
    if (!b)
        return false;
    bool zmienione = false;
    for (const TWpisTrasy &w : Wpisy) {
        if (!w.Zmieniony)
            continue;
        // a route another window deleted meanwhile is skipped
        if (TRekZapisanaTrasa *t = b->Trasa(w.Id)) {
            // Only the times and texts go back; the route's id and vehicle are not editable here.
            t->Od = w.Od;
            t->Do = w.Do;
            t->Nazwa = w.Nazwa.left(TRekZapisanaTrasa::kNazwa);
            t->Opis = w.Opis.left(TRekZapisanaTrasa::kOpis);
            // Stays false when every changed route is gone from the store; the file is then not
            // written, yet the call succeeds and clears the marks.
            zmienione = true;
        }
    }
    // a file that could not be written keeps the edits marked, so that nothing passes for saved
    if (zmienione && !b->Zapisz())
        return false;
    for (TWpisTrasy &w : Wpisy)
        w.Zmieniony = false;
    ZastosujAktywny = false;
    return true;
}

void TTrasyEdycjaLogika::Usun(int wiersz)
{
    const TWpisTrasy *w = Wiersz(wiersz);
    Biezacy = -1;
    // The id has to be read before Wczytaj, which frees the entry w points to. A row without a
    // route removes nothing but still reloads the list.
    if (w)
        if (TOBazaTras *b = baza())
            b->Usun(w->Id);
    Wczytaj();
}
