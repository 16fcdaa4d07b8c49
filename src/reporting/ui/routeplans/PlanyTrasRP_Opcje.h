#pragma once

#include "reporting/routeplans/PlanyTrasRP_Opcje.h"
#include "reporting/ui/output/OptionControls.h"

#include <QDialog>

#include <cstdint>

class QPushButton;

// "Opcje" of the route-plan realisation report: the report mode. The report reads the controls.
// "Anuluj" loads the file again; a file that cannot be written only beeps.
class TOPlanyTrasRP_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOPlanyTrasRP_Opcje(QWidget *parent = nullptr);

    std::uint8_t Zaakceptowano = 0;

    void Wczytaj();
    bool Zapisz();

    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The two boxes only with "Kolejność odwiedzin nieistotna".
    void odswiezPola();
};
