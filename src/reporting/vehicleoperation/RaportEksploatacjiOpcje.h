#pragma once

#include "reporting/vehicleoperation/RaportEksploatacjiParametry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TRaportEksploatacji;

// "Parametry analizy" of the one-vehicle operation report without its widgets: what the dialog
// shows of a copy of the report's analysis parameters, what "OK" makes of the controls, and the
// rules every closing applies. The dialog (TORaportEksploatacjiOpcje) holds one for each use.
class TRaportEksploatacjiOpcje
{
public:
    static constexpr int kWejscia = 7;           // cbAnalWe2..cbAnalWe8: input lines 2..8
    static constexpr int kWyjscia = 4;           // cbAnalWy1..cbAnalWy4: outputs 1..4
    static constexpr int kOstatniaNaLiscie = 68; // columns 69..72 are never offered

    struct TPozycjaListy
    {
        QString Tytul;
        bool Zaznaczona = false;
    };

    // The state of the controls, in and out.
    struct TFormularz
    {
        std::vector<TPozycjaListy> Kolumny;       // cbWyswKol1, in column order
        std::array<QString, kWejscia> NazwyWejsc; // captions of cbAnalWe2..cbAnalWe8
        bool AnalSilnik = false;                  // the hidden ignition box
        std::array<bool, kWejscia> AnalWe{};
        std::array<bool, kWyjscia> AnalWy{};
        bool Predkosc = false;
        bool EkranTylkoAlarmV = false;
        bool AnalizaObszarow = false;
        bool AnalizaKierowcow = false;
        bool DodajInformacjeLokalizacji = false; // hidden; OK sets it from column 24
        QString Anom1;                           // speed limit, km/h
        QString MaxVProg;                        // minimum excess duration, s
    };

    // Takes the report's column titles (its language texts and line state names as they are now)
    // and the names of input lines 2..8 of its device configuration.
    TRaportEksploatacjiOpcje(const TRekParametryAnalizy &parametry,
                             const TRaportEksploatacji &raport);

    TRekParametryAnalizy Parametry; // the copy being edited
    std::uint8_t OK = 0;            // 1 once "OK" closed the dialog

    // The columns the list offers: 1..68 without the ones the table never shows.
    static const std::vector<int> &KolumnyListy();
    QString Tytul(int kolumna) const; // 1..72

    // What the controls show when the dialog opens (the OK flag cleared).
    TFormularz FormShow();
    // "OK": the controls into the copy; the hidden address box takes column 24's flag.
    void Zatwierdz(TFormularz &f);
    // After "OK" or cancel alike.
    void FormClose();

    // A number edit's value: the text read as a whole decimal number, 0 when it does not read or
    // is negative (a negative limit or duration would make every moment an excess).
    static std::int32_t Wartosc(const QString &tekst);
    // The edit's text after leaving it.
    static QString TekstPoWyjsciu(const QString &tekst) { return QString::number(Wartosc(tekst)); }

private:
    std::array<QString, TRekParametryAnalizy::kKolumny> m_tytuly;
    std::array<QString, kWejscia> m_nazwyWejsc;
};
