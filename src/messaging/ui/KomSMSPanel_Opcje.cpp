/*
 * Shows the message panel's options and also serves as their live source: Opcje() builds the
 * settings from the controls, not from the stored values. The controls must therefore match the
 * stored settings whenever no edit is in progress. They are loaded at construction, written out by
 * OK and loaded again on a cancel, which discards the edits. Numbers typed as text pass through
 * the conversion functions of TKomSMSPanelOpcje before anyone gets them.
 */
#include "messaging/ui/KomSMSPanel_Opcje.h"

#include "core/ui/DialogLayout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QCheckBox *pole(QWidget *p, const char *nazwa, const QString &opis)
{
    auto *c = new QCheckBox(opis, p);
    // The object name matches the member's name, so a control can be found by it.
    c->setObjectName(QString::fromLatin1(nazwa));
    return c;
}

QLineEdit *liczba(QWidget *p, const char *nazwa)
{
    auto *e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(56);
    return e;
}

// A caption, a number field and its unit on one line, the field right after the caption; the
// caption starts where the texts of the check boxes above and below it start.
QHBoxLayout *wierszLiczby(QWidget *p, const QString &przed, QLineEdit *e, const QString &po)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    const QStyle *st = p->style();
    row->addSpacing(st->pixelMetric(QStyle::PM_IndicatorWidth)
                    + st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    auto *l = new QLabel(przed, p);
    l->setBuddy(e);
    row->addWidget(l);
    row->addWidget(e);
    row->addWidget(new QLabel(po, p));
    row->addStretch(1);
    return row;
}

} // namespace

TOKomSMSPanel_Opcje::TOKomSMSPanel_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OKomSMSPanel_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    QVBoxLayout *lay = velmo::dialogBody(this, 14, 8);

    cbNaWierzchu = pole(this, "cbNaWierzchu", QStringLiteral("Zawsze na wierzchu"));
    // The user cannot change this box, but it still carries the stored value: pokaz() sets it and
    // Opcje() reads it back, so OK does not lose it.
    cbNaWierzchu->setEnabled(false);
    cbPowiadONowych
            = pole(this, "cbPowiadONowych", QStringLiteral("Powiadamiaj o nowych wiadomościach"));
    eMaxPktKorytarz = liczba(this, "eMaxPktKorytarz");
    cbEnterWysyla = pole(this, "cbEnterWysyla", QStringLiteral("Enter - wysyła"));
    cbAutoPoj = pole(this, "cbAutoPoj", QStringLiteral("Pokaż pojazd z nową wiadomością"));
    cbTrasaBin = pole(this, "cbTrasaBin",
                      QStringLiteral("Trasa binarna MIO (wszystkie punkty korytarza)"));
    cbTrasaPTV = pole(this, "cbTrasaPTV", QStringLiteral("Trasa dla nawigacji PTV"));
    eHistoriaKonwersacji = liczba(this, "eHistoriaKonwersacji");

    lay->addWidget(cbNaWierzchu);
    lay->addWidget(cbPowiadONowych);
    lay->addLayout(
            wierszLiczby(this, QStringLiteral("Przesyłaj trasy do komunikatora z rozdzielczością "),
                         eMaxPktKorytarz, QStringLiteral("pkt")));
    lay->addWidget(cbEnterWysyla);
    lay->addWidget(cbAutoPoj);
    lay->addWidget(cbTrasaBin);
    lay->addWidget(cbTrasaPTV);
    lay->addLayout(wierszLiczby(this, QStringLiteral("Historia konwersacji od:"),
                                eHistoriaKonwersacji, QStringLiteral("mies")));
    lay->addSpacing(6);
    lay->addStretch(1);

    auto *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    ok->setObjectName(QStringLiteral("Button1"));
    auto *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    anuluj->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({ok, anuluj}));
    connect(ok, &QPushButton::clicked, this, &TOKomSMSPanel_Opcje::Button1Click);
    connect(anuluj, &QPushButton::clicked, this, &TOKomSMSPanel_Opcje::Button2Click);
    connect(eMaxPktKorytarz, &QLineEdit::editingFinished, this,
            &TOKomSMSPanel_Opcje::eMaxPktKorytarzExit);
    // Taken only after all rows are in the layout, since the size hint depends on them.
    setFixedSize(sizeHint());
    FormCreate();
}

// Replaces whatever the controls hold with the stored settings. It needs all the controls, so the
// constructor calls it last.
void TOKomSMSPanel_Opcje::FormCreate()
{
    TKomSMSPanelOpcje o;
    o.Czytaj();
    pokaz(o);
}

void TOKomSMSPanel_Opcje::pokaz(const TKomSMSPanelOpcje &o)
{
    cbNaWierzchu->setChecked(o.NaWierzchu);
    cbPowiadONowych->setChecked(o.PowiadONowych);
    eMaxPktKorytarz->setText(QString::number(o.MaxPktKorytarz));
    cbEnterWysyla->setChecked(o.EnterWysyla);
    cbAutoPoj->setChecked(o.AutoPoj);
    cbTrasaBin->setChecked(o.TrasaBin);
    cbTrasaPTV->setChecked(o.TrasaPTV);
    eHistoriaKonwersacji->setText(QString::number(o.HistoriaKonwersacji));
}

// Reads the controls at the moment of the call, so edits not yet confirmed with OK are included.
TKomSMSPanelOpcje TOKomSMSPanel_Opcje::Opcje() const
{
    TKomSMSPanelOpcje o;
    o.NaWierzchu = cbNaWierzchu->isChecked();
    o.PowiadONowych = cbPowiadONowych->isChecked();
    o.MaxPktKorytarz = TKomSMSPanelOpcje::PunktyZTekstu(eMaxPktKorytarz->text());
    o.EnterWysyla = cbEnterWysyla->isChecked();
    o.AutoPoj = cbAutoPoj->isChecked();
    o.TrasaBin = cbTrasaBin->isChecked();
    o.TrasaPTV = cbTrasaPTV->isChecked();
    o.HistoriaKonwersacji = TKomSMSPanelOpcje::MiesiaceZTekstu(eHistoriaKonwersacji->text());
    return o;
}

void TOKomSMSPanel_Opcje::FormShow()
{
    // Reset at each showing, so that a 1 left from an earlier OK is not taken for the result of
    // this one.
    Wynik = 0;
}

void TOKomSMSPanel_Opcje::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOKomSMSPanel_Opcje::Button1Click()
{
    const TKomSMSPanelOpcje o = Opcje();
    o.Zapisz(); // a failure is logged and beeps; the panels read the controls all the same
    // Puts the converted numbers back into the fields. For the history field this is the only
    // place where typed text is replaced by the value actually used.
    pokaz(o);
    Wynik = 1;
    accept();
}

void TOKomSMSPanel_Opcje::Button2Click()
{
    reject();
}

// Besides the cancel button, QDialog calls this for Esc and for closing the window, so each of
// these ways out restores the stored settings. Without the reload, Opcje() would go on returning
// the abandoned edits.
void TOKomSMSPanel_Opcje::reject()
{
    FormCreate();
    QDialog::reject();
}

// Runs when the field loses focus or Enter is pressed, and shows the number that Opcje() would
// return for the typed text.
void TOKomSMSPanel_Opcje::eMaxPktKorytarzExit()
{
    eMaxPktKorytarz->setText(
            QString::number(TKomSMSPanelOpcje::PunktyZTekstu(eMaxPktKorytarz->text())));
}
