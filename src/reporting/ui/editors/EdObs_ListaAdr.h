#pragma once

#include "maps/EdObs_ListaAdr.h"

#include <QDialog>

#include <functional>

class QPushButton;
class TOCacheGeo;
class TOCacheGeoWyborAdresu;

namespace velmo {
class ReportGridView;
namespace grid {
class TModelFunkcjiKomorek;
}
} // namespace velmo

// "Lista adresów obszaru": the address entries of one area, edited in place on the caller's list
// (the area editor's working list). "Dodaj" goes through the location chooser.
class TOEdObs_ListaAdr : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdObs_ListaAdr(std::vector<Robocze::FiveTextRecord> &lista,
                              QWidget *parent = nullptr);
    ~TOEdObs_ListaAdr() override;

    TEdObs_ListaAdrLogika Logika;

    velmo::ReportGridView *Ekran = nullptr;
    velmo::grid::TModelFunkcjiKomorek *ModelEkranu = nullptr;
    QPushButton *Button3 = nullptr; // "Dodaj"
    QPushButton *Button4 = nullptr; // "Usuń"
    QPushButton *Button1 = nullptr; // "Zamknij"

    // The address store the chooser lists (the GUI thread's own unless a test sets another) and
    // its modal showing (tests drive the chooser instead).
    const TOCacheGeo *Magazyn = nullptr;
    std::function<void(TOCacheGeoWyborAdresu &wybor)> PokazWybor;

    void FormShow();
    void Button3Click();
    void Button4Click();
    // the selected grid rows, top and bottom (0, -1 without a selection)
    std::pair<int, int> ZaznaczoneWiersze() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void odswiez();
};

// The shots of "Lista adresów obszaru" and "Wybór lokalizacji".
namespace velmo {
void registerAddressAreaShots();
}
