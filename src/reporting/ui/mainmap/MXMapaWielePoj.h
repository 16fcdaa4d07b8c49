#pragma once

#include "reporting/mainmap/MXGlowneMapaDialogi.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Wybór pojazdów dla pokazania wielu tras": the vehicles whose routes the map window shows and
// replays beside its own, each with its colour. The list is the map window's, lent for the
// dialog's life; what is done to it is the logic's (TListaWielePojazdow).
class TOMXMapaWielePoj : public QDialog
{
    Q_OBJECT
public:
    TOMXMapaWielePoj(std::vector<TRekPojazdWielu> &lista, QWidget *parent = nullptr);
    ~TOMXMapaWielePoj() override;

    MXGlowneMapaDialogi::TListaWielePojazdow Logika;

    // The shared vehicle picker in mode W, pre-filled with the present ids: the chosen ids, none
    // when cancelled (tests install their own).
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;
    // The colour dialog (tests install their own).
    std::function<std::optional<TColor>(TColor)> WybierzKolor;
    // The map window's vehicle swap with an entry.
    std::function<void(std::size_t)> PrzelaczPojazd;

    void Button2Click();                         // "Wybierz"
    void Button3Click();                         // "Czyść"
    void EkranDblClick(int kolumna, int wiersz); // grid row 1.. is entry row - 1
    void DodajRekord(TRekPojazdWielu r);
    // The grid's rows again from the list.
    void Odswiez();

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
};
