#pragma once

#include "reporting/EV_Przej_Opcje.h"
#include "reporting/ui/OptionControls.h"

#include <QDialog>

#include <functional>

class QPushButton;

// "Opcje" of the trips report: what the report analyses, the odometer source, the shortest drives
// and stops, the days of the week, the areas and their minimum stays, business and private
// driving. The report creates one instance with its window and reads the values from it; every
// close loads the files again, so only "OK" keeps what was changed.
class TOEV_Przej_Opcje : public QDialog, public velmo::OptionControls
{
    Q_OBJECT
public:
    explicit TOEV_Przej_Opcje(QWidget *parent = nullptr);

    velmo::TripsReportOptions Opcje;
    const TRekOpcjePrzej &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    void Wczytaj();            // the three files into the instance and the controls
    bool Zapisz();             // the three files from the controls
    void ZapiszZKomunikatem(); // the same, telling the user when a file was not written
    void PokazOpcje();         // the controls from the instance
    int ZrodloLicznika() const;
    void ZapiszDoSzablonu(velmo::OptionTemplates &szablony) const;
    void WczytajZSzablonu(velmo::OptionTemplates &szablony);
    void EdytujMinCzasy();
    // "Wszystko" and "Nic".
    void ZaznaczWszystko(bool on);

    void UstawFormularz(const velmo::OptionForm &f);

    QPushButton *bUstal = nullptr;
    QPushButton *bWszystko = nullptr;
    QPushButton *bNic = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

    // "Ustal"; tests replace it.
    std::function<void(TRekListaIndeks<TRekMinCzasObszaru> &)> edytujMinCzasy;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void odswiezZatrzymania();
};
