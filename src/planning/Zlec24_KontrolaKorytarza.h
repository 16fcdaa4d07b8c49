#pragma once

#include "core/DateTime.h"
#include "messaging/KomRQ_Trasy.h"

#include <QString>

#include <cstdint>
#include <functional>

class TOBXML_Korytarze;
class TOBXML_Obszary;
class TOBXML_Zlec24_Trasy;
class TZlec24EdZlec;
struct TRekBXML_Korytarz;
struct TRekBXML_Zlec24_Trasa;

// "Dodaj kontrolę korytarza" of the daily order editor: the corridor of the order's route is
// found (by the route's corridor id, else by name), or assigned from the list, or made from the
// centres of the order's areas through the server's road routing; then a stay-zone alarm of the
// order's vehicle leaving that corridor on the order's day is stored and exported. What was
// stored before a failure stays stored.
class TZlec24KontrolaKorytarza
{
public:
    static constexpr int kMaksPunktow = 8;
    static constexpr int kNazwaKorytarza = 35;
    static constexpr std::int32_t kSzerokosc = 1500;

    // Empty members use the program's windows, server access and tables.
    struct TUslugi
    {
        // the road routing, the two exports and the vehicle names
        KomRQ::TUslugiKorytarza serwer;
        // "Automatyczna kontrola korytarza" preset to the day's range: false unless accepted
        std::function<bool(KomRQ::TDaneKontroli &dane, TDateTime od, TDateTime do_)> kontrola;
        // the corridor editor shown modally on the corridor of this id: true only when it was
        // left through "Zamknij"
        std::function<bool(std::int32_t id)> edytorKorytarza;
        // an open corridor editor window closed (its table would overwrite the export's ids)
        std::function<void()> zamknijEdytorKorytarzy;
        std::function<TDateTime()> teraz;
    };

    TZlec24KontrolaKorytarza(TZlec24EdZlec &edytor, const TOBXML_Obszary *obszary,
                             TUslugi uslugi = {});

    // The command, with its messages.
    void Wykonaj();

    // Each order point gets the centre of its area's rectangle; a missing area 0, 0 and false.
    bool UstalWspolrzednePunktow();
    // The question, then the corridor list (server corridors only) assigning the route's corridor
    // id, or a new corridor made from the order and accepted in the corridor editor. The
    // corridor's name on success.
    bool PrzypiszLubUtworzKorytarz(TOBXML_Korytarze &korytarze, TOBXML_Zlec24_Trasy &trasy,
                                   TRekBXML_Zlec24_Trasa &trasa, QString &nazwa);
    bool UstawKorytarzZeZlecenia(TRekBXML_Korytarz &k);
    bool WyznaczPunktyKorytarza(TRekBXML_Korytarz &k);
    // Only a changed or local corridor goes to the server.
    bool WyeksportujKorytarz(TOBXML_Korytarze &korytarze, TRekBXML_Korytarz &k);
    void UtworzPowiadomienie(TOBXML_Korytarze &korytarze, TRekBXML_Korytarz &k);

    // The corridor of the route: by its corridor id when it has one and it exists, else by the
    // first 35 characters of the route name; -1 when none.
    static int ZnajdzKorytarz(const TOBXML_Korytarze &korytarze, std::int32_t idk,
                              const QString &nazwaTrasy);

private:
    TDateTime teraz() const;

    TZlec24EdZlec &m_edytor;
    const TOBXML_Obszary *m_obszary;
    TUslugi m_uslugi;
};
