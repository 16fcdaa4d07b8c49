#pragma once

#include "tables/BXML_EVPrzedzialy.h"

#include <QString>

#include <array>
#include <cstdint>

// What the moment dialog ("Definicja momentu") decides without its controls: the fields each kind
// shows, the tachograph check boxes as bits, and the condition "OK" makes of the fields. The
// window applies these; tests read them directly.
namespace EV_RpPrzedDefMoment {

// Where the description list takes its items from.
enum class Lista {
    Brak,      // emptied
    Wejscia,   // the input names
    Kategorie, // the area categories of the slot beside the kind's button
    Zdarzenia, // the event names
    Okresy,    // the names of the advanced periods
    Kierowcy,  // "Dowolny", then the driver names
};

// The fields of the checked kind.
struct TUklad
{
    bool tacho = false; // the tachograph panel instead of the description and text fields
    QString opis;       // lOpis's caption
    bool opisWlaczony = false;
    Lista lista = Lista::Brak;
    bool tylkoWybor = false; // the list offers its items only (nothing typed)
    bool listaWlaczona = false;
    QString tresc; // lTresc's caption
    bool trescWlaczona = false;
    bool trescZostaje = false; // eTresc keeps its text (kind 6)
    bool odswiezanie = false;  // "Odśwież opisy wejść z serwera" enabled
    bool wyborObszaru = false; // a click on eTresc picks an area
    bool wyborKorytarza = false;
};

// The fields of a kind (1..24); 0 and any other value give the fields of "no kind checked".
TUklad Uklad(std::int32_t rodzaj);

// The kind a condition opens with: its own, or "Włączenie wejścia" for 0, 13 and unknown values.
std::int32_t RodzajPrzyOtwarciu(std::int32_t tp);

// The 26 tachograph check boxes, driver 1 first: "Kierowca1: ", "Stan karty: ", "Stan pracy: ",
// "Czas pracy: ", then "W slocie", "Brak", "Odpoczynek", "Dyspozycyjność", "Praca", "Jazda",
// "Poniżej limitów", "<4.5h", ">4.5h", "<9h", ">9h", "<16h", ">16h"; driver 2 the same.
constexpr int kPolaKierowcy = 4 + 13;
using TStanyTacho = std::array<bool, 2 * kPolaKierowcy>;
// Each box's bit: a flag bit (the first four of a driver) or a mask bit.
struct TBitTacho
{
    bool flaga = false;
    int bit = 0;
};
TBitTacho BitPola(int pole);
// The boxes whose bits are set.
TStanyTacho UstawStanyTacho(std::int32_t maska, std::int32_t flagi);
// The mask and the flag byte of the checked boxes.
void CzytajStanyTacho(const TStanyTacho &stany, std::int32_t &maska, std::int32_t &flagi);

// What the dialog's fields hold when "OK" is pressed.
struct TPola
{
    std::int32_t rodzaj = 0; // the checked kind
    QString opis;            // cbOpis's text
    QString tresc;           // eTresc's text
    int slotWejscia = 0;     // item index of the slot beside "Wejście w obszar z kategorii: "
    int slotWyjscia = 0;     // ... beside "Wyjście z obszaru z kategorii: "
    TStanyTacho tacho{};
};

// The condition "OK" stores: `w` as it came in (IL kept, the picked area or corridor in ID),
// changed by the fields of the checked kind; texts cut to 40 characters.
TRekWarunekMomentu Potwierdz(const TRekWarunekMomentu &w, const TPola &pola);

} // namespace EV_RpPrzedDefMoment
