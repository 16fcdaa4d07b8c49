#pragma once

#include "reporting/operation/EV_ROgol_OpcjeKol.h"
#include "reporting/ui/output/OknoParKolorow.h"

// "Opcje kolorów": edits the caller's table of the operation report's row colours (it owns no
// table of its own) and stores it in "evrogolkol.bic".
class TOEV_ROgol_OpcjeKol : public TOOknoParKolorow
{
    Q_OBJECT
public:
    explicit TOEV_ROgol_OpcjeKol(QWidget *parent = nullptr);

    TRekKoloryROgol *Tabela = nullptr; // the caller's

    void KoloryDomyslne() override;
    void Wczytaj() override;
    bool Zapisz() override;

protected:
    std::span<TParaKolorow> pary() override;
};
