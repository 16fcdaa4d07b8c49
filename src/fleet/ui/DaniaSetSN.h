#pragma once

#include "fleet/DaniaSetSNLogika.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

// "Ustal pojazdy dla Danii": the account's vehicles whose data go to the Danish integration,
// read from the server on showing, changed through the shared picker and written back.
class TODaniaSetSN : public QDialog
{
    Q_OBJECT
public:
    explicit TODaniaSetSN(QWidget *parent = nullptr);

    TDaniaSetSNLogika Logika;
    // the shared picker (several vehicles, preselected); replaceable in tests
    std::function<std::optional<std::vector<std::int32_t>>(const std::vector<std::int32_t> &)>
            WybierzPojazdy;

    QListWidget *lbPojazdy = nullptr;
    QPushButton *bWybierz = nullptr, *bZapisz = nullptr;

    void FormShow();
    void bWybierzClick();
    void bZapiszClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void wypelnijListe();
};

namespace velmo {
// The factory of "Dania - integracja" (modal, made for each use).
void registerDanishVehiclesWindow();
} // namespace velmo
