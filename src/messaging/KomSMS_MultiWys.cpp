/*
 * Builds the recipient list of a group send and gives it out one recipient per call. Drivers and
 * vehicles both enter through Dodaj, which keeps the numbers unique. A run begins with Rozpocznij
 * and goes on with repeated Krok calls until one returns Koniec. Pozycja links the run to the
 * list, so removing rows has to move it as well.
 */
#include "messaging/KomSMS_MultiWys.h"

#include "messaging/KsiazkaSMS.h"
#include "shell/WyborZListy.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

// The number is normalised and cut before the comparison, because the stored ones already have
// that form; comparing the raw text would let the same telephone in twice.
bool TKomSMS_MultiWysDane::Dodaj(TRekOdbiorcaSMS r)
{
    r.Numer = TKsiazkaSMS::Normalizuj(r.Numer).left(TRekOdbiorcaSMS::kNumer);
    r.Nazwa = r.Nazwa.left(TRekOdbiorcaSMS::kNazwa);
    r.Wyslano = false;
    for (const auto &o : Odbiorcy)
        if (o->Numer == r.Numer)
            return false;
    Odbiorcy.push_back(std::make_unique<TRekOdbiorcaSMS>(std::move(r)));
    return true;
}

void TKomSMS_MultiWysDane::DodajKierowcow(const velmo::MultiChoiceList &lista,
                                          const TOBXML_Kierowcy &kierowcy)
{
    for (int i = 0; i < lista.Liczba(); ++i) {
        if (!lista.Wybrana(i))
            continue;
        // Klucze and Teksty are read with the same index, so the two lists must stay parallel.
        const std::int32_t id = lista.Klucze.at(i).toInt();
        const TRekKierowcy *k = kierowcy.KierowcaWgId(id);
        if (!k || k->S_T1.isEmpty())
            continue;
        TRekOdbiorcaSMS r;
        r.IdKierowcy = id;
        r.Numer = k->S_T1;
        r.Nazwa = lista.Teksty.at(i);
        Dodaj(std::move(r));
    }
}

void TKomSMS_MultiWysDane::DodajPojazdy(const std::vector<std::int32_t> &id,
                                        const std::function<std::int32_t(std::int32_t)> &snPojazdu,
                                        const TOBXML_Pojazdy &pojazdy)
{
    for (const std::int32_t i : id) {
        const TRekPojazdy *p = pojazdy.PojazdWgSN(snPojazdu(i));
        if (!p || p->TK1.isEmpty())
            continue;
        TRekOdbiorcaSMS r;
        r.IdPojazdu = i;
        r.Numer = p->TK1;
        r.Nazwa = p->NAZWA;
        Dodaj(std::move(r));
    }
}

std::vector<std::int32_t> TKomSMS_MultiWysDane::IdPojazdow() const
{
    std::vector<std::int32_t> out;
    for (const auto &o : Odbiorcy)
        if (o->IdPojazdu != 0)
            out.push_back(o->IdPojazdu);
    return out;
}

bool TKomSMS_MultiWysDane::UsunZakres(int pierwszy, int ostatni)
{
    const int n = int(Odbiorcy.size());
    if (pierwszy > ostatni)
        std::swap(pierwszy, ostatni);
    if (pierwszy < 0 || ostatni >= n)
        return false;
    Odbiorcy.erase(Odbiorcy.begin() + pierwszy, Odbiorcy.begin() + ostatni + 1);
    // Keeps the run on the same recipient when rows before it go: at position 5, removing rows 1
    // to 2 gives 3. If the position itself lies in the range, it lands on the first row after the
    // gap: at 2, removing 1 to 4 gives 1.
    if (Pozycja > pierwszy)
        Pozycja = std::max(pierwszy, Pozycja - (ostatni - pierwszy + 1));
    return true;
}

void TKomSMS_MultiWysDane::Rozpocznij()
{
    Pozycja = 0;
    Zajety = false;
}

TKomSMS_MultiWysDane::TKrok
TKomSMS_MultiWysDane::Krok(const std::function<void(const TRekOdbiorcaSMS &, int)> &wyslij)
{
    if (Zajety)
        return TKrok::Pominiety;
    Zajety = true;
    // cleared however the send ends
    struct Zwolnij
    {
        // A reference to Zajety, so the destructor also frees the next tick when wyslij throws;
        // the position has not moved then.
        bool &z;
        ~Zwolnij() { z = false; }
    } zwolnij{Zajety};
    if (Pozycja >= 0 && Pozycja < int(Odbiorcy.size())) {
        // A copy, since Pozycja can change while wyslij runs.
        const int wiersz = Pozycja;
        TRekOdbiorcaSMS &r = *Odbiorcy[std::size_t(wiersz)];
        wyslij(r, wiersz);
        // the send may have let the user remove rows meanwhile
        if (wiersz < int(Odbiorcy.size()) && Odbiorcy[std::size_t(wiersz)].get() == &r)
            r.Wyslano = true;
        Pozycja = wiersz + 1;
        return TKrok::Wyslany;
    }
    return TKrok::Koniec;
}
