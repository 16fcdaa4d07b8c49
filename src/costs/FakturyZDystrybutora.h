#pragma once

#include "costs/RaportDystrybutorowLogika.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TOBXML_FakTank;

// "Generuj faktury" of the fuel dispenser report: one local fuel invoice per fueling whose
// vehicle is found by name (the vehicle text, else the note), so that fuel taken at the
// customer's own dispenser counts in the fuel and cost reports like bought fuel. Fuelings whose
// vehicle is not found turn yellow, those that got an invoice light green.
namespace RaportDystrybutorow {

struct TWynikFaktur
{
    int Utworzono = 0;
    QStringList Niesparowane;          // the vehicle texts of the unpaired fuelings
    std::vector<std::int32_t> Pojazdy; // the SNs that got an invoice, each once
    bool Zapisano = true;              // false when the table could not be saved
    QString Komunikat;                 // the summary shown under "Wykonano"
};

class TFakturyZDystrybutora
{
public:
    TFakturyZDystrybutora();

    // The vehicle base the names are looked up in.
    std::vector<TPojazdBazy> Baza;
    std::int32_t Cena = TRekEVRpDystOpcje::kDomyslnaCena; // hundredths per litre
    QString FolderFaktur; // the invoice table's folder; the table folder when empty
    // Forgets the vehicle's live fuel estimate (OLPal_StanPal->ZerujPojazd).
    std::function<void(std::int32_t sn)> ZerujPaliwo;
    // The change time of a new record (TOOgolnaBazaXML::CzasZmiany).
    std::function<TDateTime()> CzasZmiany;

    // The whole generation over the rows in the main grid's order (deliveries skipped): the
    // invoices added, the table sorted and saved when any was, the row colours set, the estimate
    // of every vehicle that got one forgotten, and the summary shown.
    TWynikFaktur Button2Click(const std::vector<TRekEkran *> &wiersze);

    std::int32_t SNPojazduWgNazwy(const QString &tekst) const
    {
        return RaportDystrybutorow::SNPojazduWgNazwy(Baza, tekst);
    }
    // True when an invoice was added: none for the same SN at the same second, nor one whose
    // NAZWA is taken.
    bool UtworzFakture(TOBXML_FakTank &tabela, std::int32_t sn, std::int32_t ilosc, TDateTime czas,
                       const QString &kierowca) const;
};

} // namespace RaportDystrybutorow
