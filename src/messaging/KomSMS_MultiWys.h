#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOBXML_Kierowcy;
class TOBXML_Pojazdy;
namespace velmo {
class MultiChoiceList;
}

// One recipient of a group send: a driver or a vehicle, its normalised number unique in the list.
struct TRekOdbiorcaSMS
{
    static constexpr int kNumer = 20, kNazwa = 40;
    std::int32_t IdPojazdu = 0;  // from the vehicle picker, else 0
    std::int32_t IdKierowcy = 0; // from the driver list, else 0
    QString Numer;
    bool Wyslano = false; // queued in this run
    QString Nazwa;
};

// What the group-send window keeps apart from its controls: the recipients and the run that
// feeds them one per timer tick into the SMS panel's "Wyślij".
class TKomSMS_MultiWysDane
{
public:
    std::vector<std::unique_ptr<TRekOdbiorcaSMS>> Odbiorcy;
    int Pozycja = 0;     // the next recipient of the run
    bool Zajety = false; // a tick runs: a tick that comes meanwhile does nothing

    // Appends the recipient with its number normalised, unless that number is in the list.
    bool Dodaj(TRekOdbiorcaSMS r);
    // The picked drivers of the list (keys are driver ids) that have a telephone.
    void DodajKierowcow(const velmo::MultiChoiceList &lista, const TOBXML_Kierowcy &kierowcy);
    // The chosen vehicles (ids) whose Pojazdy.xml record (found by the serial number) has a
    // telephone.
    void DodajPojazdy(const std::vector<std::int32_t> &id,
                      const std::function<std::int32_t(std::int32_t id)> &snPojazdu,
                      const TOBXML_Pojazdy &pojazdy);
    // The vehicle ids in the list, for the picker's marks.
    std::vector<std::int32_t> IdPojazdow() const;
    // Rows pierwszy..ostatni, when both lie in the list.
    bool UsunZakres(int pierwszy, int ostatni);

    // "Rozpocznij wysyłanie": the run starts again from the first recipient.
    void Rozpocznij();
    enum class TKrok { Pominiety, Wyslany, Koniec };
    // One tick: the recipient at the position goes to `wyslij` (its row), then is marked; past
    // the end the run is over.
    TKrok Krok(const std::function<void(const TRekOdbiorcaSMS &r, int wiersz)> &wyslij);
};
