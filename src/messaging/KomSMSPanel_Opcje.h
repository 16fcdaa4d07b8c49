#pragma once

#include <QString>

#include <cstdint>

// The settings of the two messaging panels (SMS contact and terminal messages), "KomSMSPanel.cfg"
// beside the program: eight lines key = "value" in this order. Each panel's options dialog reads
// and writes the same file, so a change made in one panel reaches the other at its next read.
struct TKomSMSPanelOpcje
{
    static constexpr std::int32_t kMaxPunktow = 1500;
    static constexpr std::int32_t kMiesiaceDomyslnie = 3;

    bool NaWierzchu = false;         // stored only: no window changes its style from it
    bool PowiadONowych = true;       // the SMS poll's alert when new messages arrive
    std::int32_t MaxPktKorytarz = 0; // points of a route sent to the terminal, 0..1500
    bool EnterWysyla = false;        // Enter in the terminal message text sends it
    bool AutoPoj = true;             // a vehicle with a new terminal message gets a tab of its own
    bool TrasaBin = false;           // routes as a binary file with every corridor point
    bool TrasaPTV = false;           // routes as a file for PTV navigation
    std::int32_t HistoriaKonwersacji = kMiesiaceDomyslnie; // months of SMS history at the start

    static QString SciezkaPliku();
    // The defaults, then the file when it can be read: every line is offered to every key, and a
    // line that holds a key (in any letter case) sets it from the text between its first two
    // quotes; flags are on for "TAK" in any case, numbers 0 when they do not read. A missing line
    // keeps the default.
    void Czytaj();
    // The eight lines anew; false (logged, a beep) when the file could not be written.
    bool Zapisz() const;

    // The point count of the dialog's text: 0 when it does not read, held within 0..1500.
    static std::int32_t PunktyZTekstu(const QString &tekst);
    // The month count of the dialog's text: 3 when it does not read.
    static std::int32_t MiesiaceZTekstu(const QString &tekst);
};
