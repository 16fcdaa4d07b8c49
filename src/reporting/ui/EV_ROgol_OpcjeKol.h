#pragma once

#include "reporting/EV_ROgol_OpcjeKol.h"

#include <QColor>
#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// A clickable colour swatch: filled with its colour and outlined in black.
class TKolorSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit TKolorSwatch(QWidget *parent = nullptr);
    void setColour(velmo::TColor c);
    QSize sizeHint() const override { return {22, 18}; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    velmo::TColor m_colour = 0;
};

// "Opcje kolorów": edits the caller's table of the operation report's row colours (it owns no
// table of its own) and stores it in "evrogolkol.bic".
class TOEV_ROgol_OpcjeKol : public QDialog
{
    Q_OBJECT
public:
    explicit TOEV_ROgol_OpcjeKol(QWidget *parent = nullptr);

    TRekKoloryROgol *Tabela = nullptr; // the caller's
    std::uint8_t Zaakceptowano = 0;

    void KoloryDomyslne();
    void Wczytaj();
    bool Zapisz();
    void PokazKolory();
    // A swatch's slot: pair k, background (false) or text colour (true).
    void WybierzKolor(int para, bool napis);
    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> wybierzKolor;

    std::array<QLineEdit *, TRekKoloryROgol::kLiczbaPar> Pola{};
    std::array<TKolorSwatch *, TRekKoloryROgol::kLiczbaPar> SwatchTlo{};
    std::array<TKolorSwatch *, TRekKoloryROgol::kLiczbaPar> SwatchNapis{};
    QPushButton *bDomyslne = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
