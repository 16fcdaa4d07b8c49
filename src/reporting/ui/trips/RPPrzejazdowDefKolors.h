#pragma once

#include "core/StartupSequence.h"
#include "reporting/trips/RPPrzejazdowDefKolors.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class TKolorSwatch;

// "Kolory raportu": the background colours of the older trips report's rows. Made at start
// (`ORPPrzejazdowDefKolors`); the report reads `Rekord` when it draws or prints a row.
class TORPPrzejazdowDefKolors : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORPPrzejazdowDefKolors(QWidget *parent = nullptr);
    ~TORPPrzejazdowDefKolors() override;

    TRekKoloryRPPrzejazdow Rekord;
    // The colour dialog preset to a colour; tests replace it.
    std::function<std::optional<velmo::TColor>(velmo::TColor)> WybierzKolor;

    void FormShow();       // the swatches from the record
    void SwatchClick(int slot);
    void Button1Click();   // "OK"
    void bDomyslClick();   // "Domyślne"
    velmo::TColor KolorSwatcha(int slot) const { return m_kolory[std::size_t(slot)]; }

    std::array<TKolorSwatch *, TRekKoloryRPPrzejazdow::kLiczba> Swatche{};
    QPushButton *bDomysl = nullptr, *Button1 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    std::array<velmo::TColor, TRekKoloryRPPrzejazdow::kLiczba> m_kolory{};
};

extern TORPPrzejazdowDefKolors *ORPPrzejazdowDefKolors;
