#pragma once

#include "reporting/trips/EV_Przej_OpcjeKol.h"
#include "reporting/ui/output/OknoParKolorow.h"

// "Opcje kolorow" of the trips report: edits the report's own table of row colours (the caller
// points it there first) and stores it in "evrprzejkol.bic".
class TOEV_Przej_OpcjeKol : public TOOknoParKolorow
{
    Q_OBJECT
public:
    explicit TOEV_Przej_OpcjeKol(QWidget *parent = nullptr);

    TRekKoloryPrzej *Tabela = nullptr; // the caller's

    void KoloryDomyslne() override;
    void Wczytaj() override;
    bool Zapisz() override;

protected:
    std::span<TParaKolorow> pary() override;
};
