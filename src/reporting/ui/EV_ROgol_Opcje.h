#pragma once

#include "reporting/EV_ROgol_Opcje.h"
#include "reporting/ui/OptionControls.h"

#include <QDialog>

class QPushButton;

// "Opcje" of the vehicle operation report: the analysis switches, the odometer source, the
// summary corrections, the costs and the per-area minimum stays. Every report that needs the
// options creates its own instance (owned by its window) and reads them from it; every close
// loads the files again, so only "OK" keeps what was changed.
class TOEV_ROgol_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOEV_ROgol_Opcje(QWidget *parent = nullptr);

    velmo::OperationReportOptions Opcje;
    const TRekOpcjeROgol &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    void Wczytaj();            // both files into the instance and the controls
    bool Zapisz();             // both files from the controls
    void ZapiszZKomunikatem(); // the same, telling the user when a file was not written
    void PokazOpcje();         // the controls from the instance record
    int ZrodloLicznika() const;
    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);
    void EdytujMinCzasy();

    // Setting the controls' state (reading it is OptionControls::Formularz).
    void UstawFormularz(const TFormularzOpcjiROgol &f);

    QPushButton *bUstal = nullptr;
    QPushButton *bZaznacz = nullptr;
    QPushButton *bOdznacz = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    // "Ustal"; tests replace it.
    std::function<void(TRekListaIndeks<TRekMinCzasObszaru> &)> edytujMinCzasy;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void odswiezUstal();
};
