/*
 * Lets the user build a corridor from known places: areas and saved addresses become entries, the
 * user moves their texts between an available and a chosen list, and confirming turns the chosen
 * texts back into entries and their points into a route. WypelnijListe must run first, since
 * Zatwierdz finds the chosen texts in Wpisy. Areas get their point while the list is filled,
 * addresses only on confirmation, because each costs a geocoding request. The first chosen place
 * is the start, the last the end and those between become intermediate points.
 */
#include "maps/KorytarzTworzenieObszAdr.h"

#include "core/PolishOrder.h"
#include "core/RoboczeKomunikaty.h"
#include "maps/CorridorCommon.h"
#include "maps/CacheGeo.h"
#include "maps/MapaWektorowa.h"
#include "tables/BXML_Obszary.h"

#include <algorithm>

using velmo::GeoPoint;

void TKorytarzTworzenieObszAdrLogika::WypelnijListe()
{
    // The chosen list is emptied too: its texts are looked up in Wpisy, which is being rebuilt.
    Wpisy.clear();
    Dostepne.clear();
    Wybrane.clear();
    {
        TOBXML_Obszary obszary;
        obszary.WczytajZProstokatami();
        for (const auto &o : obszary.Rekordy) {
            // an area of addresses has no outline and so no point to route through
            if (o->WW.empty())
                continue;
            TRekObszAdr w;
            w.Rodzaj = 0;
            w.Tekst = QStringLiteral("Obszar: ") + o->NZ.left(48);
            // The middle is the lower edge plus half the difference: edges 20 and 22 give 20 + 1 =
            // 21.
            w.Dlugosc = o->X1 + (o->X2 - o->X1) / 2;
            w.Szerokosc = o->Y1 + (o->Y2 - o->Y1) / 2;
            Wpisy.push_back(std::move(w));
        }
    }
    {
        TOBXML_Adresy adresy;
        adresy.Wczytaj();
        for (const auto &a : adresy.Rekordy) {
            TRekObszAdr w;
            w.Rodzaj = 1;
            w.Tekst = QStringLiteral("Adres: ") + a->NAZWA.left(47);
            // The record is copied because the address table ends with this block while the entry
            // lives on until Zatwierdz.
            w.Adres = *a;
            Wpisy.push_back(std::move(w));
        }
    }
    // Wpisy keeps the order of the tables, areas before addresses; only the texts are sorted.
    for (const TRekObszAdr &w : Wpisy)
        wstawPosortowane(w.Tekst);
    OK = 0;
}

int TKorytarzTworzenieObszAdrLogika::wstawPosortowane(const QString &tekst)
{
    // upper_bound puts a text behind its equals, and it works only while Dostepne stays sorted by
    // this same comparison.
    const auto at = std::upper_bound(Dostepne.begin(), Dostepne.end(), tekst,
                                     [](const QString &a, const QString &b) {
                                         return velmo::comparePolish(a, b) < 0;
                                     });
    const int i = int(at - Dostepne.begin());
    Dostepne.insert(i, tekst);
    return i;
}

int TKorytarzTworzenieObszAdrLogika::Dodaj(int i)
{
    if (i < 0 || i >= Dostepne.size())
        return -1;
    Wybrane.append(Dostepne.takeAt(i));
    return int(Wybrane.size()) - 1;
}

int TKorytarzTworzenieObszAdrLogika::Cofnij(int i)
{
    if (i < 0 || i >= Wybrane.size())
        return -1;
    return wstawPosortowane(Wybrane.takeAt(i));
}

int TKorytarzTworzenieObszAdrLogika::WGore(int i)
{
    // The first entry and an index outside the list, such as -1 for no selection, come back
    // unchanged.
    if (i <= 0 || i >= Wybrane.size())
        return i;
    Wybrane.swapItemsAt(i, i - 1);
    return i - 1;
}

int TKorytarzTworzenieObszAdrLogika::WDol(int i)
{
    if (i < 0 || i + 1 >= Wybrane.size())
        return i;
    Wybrane.swapItemsAt(i, i + 1);
    return i + 1;
}

bool TKorytarzTworzenieObszAdrLogika::Zatwierdz()
{
    // The results are emptied before the checks, so a refused confirmation leaves no points of an
    // earlier one behind.
    Posrednie.clear();
    Trasa.clear();
    Start = Koniec = {};
    if (Wybrane.size() < 2)
        return false;
    // the lists hold texts: two areas or addresses of one name are told apart by taking each
    // entry once, in the lists' order
    std::vector<TRekObszAdr *> wybrane;
    // With the same text at entries 0 and 3, the first chosen copy takes 0 and the second finds 0
    // taken and gets 3. The pointers collected here lead into Wpisy, which must not grow or shrink
    // until the end of the method.
    std::vector<bool> wziety(Wpisy.size(), false);
    for (const QString &t : Wybrane) {
        for (std::size_t i = 0; i < Wpisy.size(); ++i)
            if (!wziety[i] && Wpisy[i].Tekst == t) {
                wziety[i] = true;
                wybrane.push_back(&Wpisy[i]);
                break;
            }
    }
    bool blad = false;
    std::unique_ptr<TOMapaWektorowa> mapa;
    // each address is one request to the map server
    Robocze::KursorCzekaj();
    for (TRekObszAdr *w : wybrane) {
        if (w->Rodzaj != 1)
            continue;
        TRekAdresPozycji a;
        a.Kraj = w->Adres.S_KR;
        a.Miasto = w->Adres.S_MS;
        a.Ulica = w->Adres.S_UL;
        a.NumerDomu = w->Adres.S_NR.left(TRekAdresPozycji::kNumerDomu);
        double szer = 0, dl = 0;
        int status;
        if (uslugi.geokoduj) {
            status = uslugi.geokoduj(a, szer, dl);
        } else {
            // The map engine is made at the first address that needs it and shared by the rest; a
            // list of areas alone makes none.
            if (!mapa)
                mapa = std::make_unique<TOMapaWektorowa>();
            status = mapa->GeokodujAdres(a, szer, dl);
        }
        // A failed address does not stop the loop. The others are still asked, and the user gets
        // one message at the end.
        if (status != 0) {
            blad = true;
            continue;
        }
        w->Szerokosc = szer;
        w->Dlugosc = dl;
    }
    Robocze::KursorDomyslny();
    if (blad) {
        Robocze::Komunikat(QStringLiteral("Błąd podczas dekodowania adresów"), QStringLiteral("Błąd"));
        return false;
    }
    // Counts the entries really found, since front() and back() below need them.
    if (wybrane.size() < 2)
        return false;
    Start = {wybrane.front()->Szerokosc, wybrane.front()->Dlugosc};
    Koniec = {wybrane.back()->Szerokosc, wybrane.back()->Dlugosc};
    for (std::size_t i = 1; i + 1 < wybrane.size(); ++i)
        Posrednie.push_back({wybrane[i]->Szerokosc, wybrane[i]->Dlugosc});
    std::vector<GeoPoint> trasa;
    const int status
            = korytarze::WyznaczTrase(Start, Posrednie, Koniec, false, uslugi.wyznaczTrase, trasa);
    Trasa.insert(Trasa.end(), trasa.begin(), trasa.end());
    // A partly calculated route is still accepted: the user is told, the points found are kept and
    // the method goes on to succeed.
    if (status != 200)
        korytarze::KomunikatTrasyCzesciowej(status);
    OK = 1;
    return true;
}
