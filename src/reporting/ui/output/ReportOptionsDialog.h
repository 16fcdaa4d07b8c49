#pragma once

#include "core/ListaIndeks.h"
#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/operation/EV_ROgol_Opcje_MinTObs.h"
#include "reporting/ui/output/OptionControls.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include <cstdint>
#include <functional>

namespace velmo {

// The frame of the report option dialogs ("Opcje"): the options instance the dialog shows and the
// report reads, "OK" (accepted, saved, the user told when a file was not written) and "Anuluj".
// Every close, by any means, loads the files again, so only "OK" keeps what was changed; a dialog
// whose close keeps the controls says so by its own done().
template<class Options>
class ReportOptionsDialog : public QDialog, public OptionControls
{
public:
    Options Opcje;
    const auto &Rekord() const { return Opcje.Rekord; }
    std::uint8_t Zaakceptowano() const { return Opcje.Zaakceptowano; }

    // The files into the instance and the controls.
    void Wczytaj()
    {
        Opcje.Wczytaj();
        PokazOpcje();
    }
    // The files from the controls.
    virtual bool Zapisz() { return Opcje.Zapisz(Formularz()); }
    // The same, telling the user when a file was not written.
    void ZapiszZKomunikatem()
    {
        if (!Zapisz())
            komunikatBleduZapisu();
    }
    // The controls from the instance.
    void PokazOpcje() { UstawFormularz(Opcje.PokazOpcje()); }
    // Every named control from the state (OptionControls), then the enabling rules.
    void UstawFormularz(const OptionForm &f)
    {
        OptionControls::UstawFormularz(f);
        odswiez();
    }

    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;

protected:
    // `bladZapisu` names the files in the message of a failed write.
    ReportOptionsDialog(QWidget *parent, const QString &bladZapisu)
        : QDialog(parent)
        , m_bladZapisu(bladZapisu)
    {
        setWindowTitle(QStringLiteral("Opcje"));
        setModal(true);
    }

    // "OK" and "Anuluj" at the bottom right of the layout.
    void dodajOKAnuluj(QBoxLayout *lay, QWidget *panel)
    {
        bOK = dialogButton(QStringLiteral("OK"), panel, true);
        bAnuluj = dialogButton(QStringLiteral("Anuluj"), panel);
        lay->addLayout(buttonRow({bOK, bAnuluj}));
        QObject::connect(bOK, &QPushButton::clicked, this, [this] {
            Opcje.Zaakceptowano = 1;
            ZapiszZKomunikatem();
            accept();
        });
        QObject::connect(bAnuluj, &QPushButton::clicked, this, [this] { anuluj(); });
    }
    void komunikatBleduZapisu() const { Robocze::Komunikat(m_bladZapisu, QStringLiteral("Błąd")); }

    // The enabling rules of the controls: at every show and after the controls were set.
    virtual void odswiez() {}
    // The control that has the focus when the dialog opens.
    virtual QWidget *pierwszyFokus() const { return bOK; }
    // "Anuluj".
    virtual void anuluj() { reject(); }

    void showEvent(QShowEvent *event) override
    {
        Opcje.Zaakceptowano = 0;
        odswiez();
        QDialog::showEvent(event);
        pierwszyFokus()->setFocus(Qt::OtherFocusReason);
    }
    void done(int result) override
    {
        QDialog::done(result);
        Wczytaj();
    }

private:
    QString m_bladZapisu;
};

// The option dialogs of the event reports that analyse area stays: the odometer source and the
// per-area minimum stays ("Ustal") besides the frame.
template<class Options>
class EventReportOptionsDialog : public ReportOptionsDialog<Options>
{
public:
    int ZrodloLicznika() const { return odometerSourceFromForm(this->Formularz()); }
    void EdytujMinCzasy()
    {
        if (edytujMinCzasy)
            edytujMinCzasy(this->Opcje.MinCzasy);
    }

    QPushButton *bUstal = nullptr;
    // "Ustal"; tests replace it.
    std::function<void(TRekListaIndeks<TRekMinCzasObszaru> &)> edytujMinCzasy;

protected:
    EventReportOptionsDialog(QWidget *parent, const QString &bladZapisu)
        : ReportOptionsDialog<Options>(parent, bladZapisu)
    {
        edytujMinCzasy = [this](TRekListaIndeks<TRekMinCzasObszaru> &list) {
            editMinimumStays(this, list);
        };
    }

    // "Uwzględnij minimalne czasy pobytów w obszarach" and "Ustal" beside it.
    QHBoxLayout *dodajMinCzasy(QWidget *owner, const std::vector<OptionField> &fields)
    {
        auto *row = new QHBoxLayout();
        row->addWidget(this->dodajPrzelacznik(owner, fields, "cbMinTObs1"));
        bUstal = dialogButton(QStringLiteral("Ustal"), owner);
        row->addWidget(bUstal);
        row->addStretch(1);
        QObject::connect(bUstal, &QPushButton::clicked, this, [this] { EdytujMinCzasy(); });
        return row;
    }
};

} // namespace velmo
