#pragma once
// "Opcje Kolorów" of the working-time report from card files. The report makes it once with its
// own window and asks it for colours whenever it draws (GetColours). A swatch's pick is shown in
// its edit box only; "OK" takes the edit boxes' colours into the entries and writes the file,
// "Anuluj" drops them, "Domyślne" puts the defaults into the entries at once without writing.
#include "tacho/RaportCzP_DDD_Opcje.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class TKolorSwatch;

class TORaportCzP_DDD_Opcje : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportCzP_DDD_Opcje(QWidget *parent = nullptr);

    TParaKolorowCzP_DDD GetColours(int entry) const { return Kolory.Para(entry); }

    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    void SetDefaults(); // "Domyślne"
    void LoadColours();
    bool SaveColours();
    void ShowColours(); // the edit boxes and swatches from the entries
    void PickBackground(int entry);
    void PickTextColour(int entry);
    void OkBtnClick();
    // What an edit box shows now (its font colour and its colour).
    TParaKolorowCzP_DDD KoloryPola(int entry) const { return m_pola[std::size_t(entry)]; }

    TKoloryCzP_DDD Kolory;
    static constexpr int kLiczba = TKoloryCzP_DDD::kLiczba;
    std::array<QLineEdit *, kLiczba> Pola{};
    std::array<TKolorSwatch *, kLiczba> SwatchTla{};
    // none for the chart entries 0..4
    std::array<TKolorSwatch *, kLiczba> SwatchTekstu{};
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *DefaultBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pokazPole(int entry);
    TKoloryCzP_DDD::Pary m_pola{};
};

namespace velmo {
void registerWorkingTimeColourShots();
} // namespace velmo
