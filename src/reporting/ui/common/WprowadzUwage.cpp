/*
 * Edits one note, its text and two colours, in a modal dialog. EdytujUwageWiersza presets the
 * dialog, runs it and turns the outcome into an optional note. Wynik carries that outcome:
 * showEvent resets it to 0 and only potwierdz sets it to 1, whether reached by the OK button or by
 * Enter in the text field. Colour changes go through odswiezKolory, which keeps the swatches and
 * the text preview in step.
 */
#include "reporting/ui/common/WprowadzUwage.h"

#include "core/ui/DialogLayout.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/ui/output/OknoParKolorow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TOWprowadzUwage::TOWprowadzUwage(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWprowadzUwage"));
    setWindowTitle(QStringLiteral("Wprowadź uwagę"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this);
    QWidget *panel = lay->parentWidget();

    cbTekst = new QComboBox(panel);
    cbTekst->setObjectName(QStringLiteral("cbTekst"));
    cbTekst->setEditable(true);
    cbTekst->setInsertPolicy(QComboBox::NoInsert);
    cbTekst->setMinimumWidth(380);
    // The line edit cuts longer text at this limit, whether typed, picked from the list or preset
    // by UstawTekst.
    cbTekst->lineEdit()->setMaxLength(TRekUwaga::kDlugoscTekstu);
    // The filter sits on the line edit because that is the widget which gets the keys while the
    // text is edited.
    cbTekst->lineEdit()->installEventFilter(this);
    lay->addWidget(cbTekst);

    auto *kolory = new QGridLayout();
    kolory->setHorizontalSpacing(8);
    shpKolorNapisu = new TKolorSwatch(panel);
    shpKolorNapisu->setObjectName(QStringLiteral("shpKolorNapisu"));
    shpKolorTla = new TKolorSwatch(panel);
    shpKolorTla->setObjectName(QStringLiteral("shpKolorTla"));
    kolory->addWidget(new QLabel(QStringLiteral("Kolor napisu:"), panel), 0, 0);
    kolory->addWidget(shpKolorNapisu, 0, 1);
    kolory->addWidget(new QLabel(QStringLiteral("Kolor tła:"), panel), 0, 3);
    kolory->addWidget(shpKolorTla, 0, 4);
    kolory->setColumnMinimumWidth(2, 24);
    kolory->setColumnStretch(5, 1);
    lay->addLayout(kolory);
    lay->addStretch(1);

    bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    wybierzKolor = [this](velmo::TColor current) { return velmo::chooseColour(this, current); };
    connect(shpKolorNapisu, &TKolorSwatch::clicked, this, [this] { WybierzKolor(true); });
    connect(shpKolorTla, &TKolorSwatch::clicked, this, [this] { WybierzKolor(false); });
    connect(bOK, &QPushButton::clicked, this, &TOWprowadzUwage::potwierdz);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    odswiezKolory();
}

QString TOWprowadzUwage::Tekst() const
{
    return cbTekst->currentText();
}

void TOWprowadzUwage::UstawTekst(const QString &tekst)
{
    cbTekst->setEditText(tekst);
}

void TOWprowadzUwage::potwierdz()
{
    // Set before accept, which ends exec; the caller reads Wynik and not exec's return value.
    Wynik = 1;
    accept();
}

void TOWprowadzUwage::WybierzKolor(bool napis)
{
    if (!wybierzKolor)
        return;
    // An empty result means no colour was chosen, and the old one stays.
    const std::optional<velmo::TColor> c = wybierzKolor(napis ? KolorNapisu : KolorTla);
    if (!c)
        return;
    (napis ? KolorNapisu : KolorTla) = *c;
    odswiezKolory();
}

void TOWprowadzUwage::odswiezKolory()
{
    shpKolorNapisu->setColour(KolorNapisu);
    shpKolorTla->setColour(KolorTla);
    // the text as the row will show it
    QPalette pal = cbTekst->lineEdit()->palette();
    pal.setColor(QPalette::Base, velmo::toQColor(KolorTla));
    pal.setColor(QPalette::Text, velmo::toQColor(KolorNapisu));
    cbTekst->lineEdit()->setPalette(pal);
}

void TOWprowadzUwage::showEvent(QShowEvent *event)
{
    Wynik = 0;
    // Clearing the list also clears the edit text, and adding items to an empty combo box makes
    // the first one current. The preset text is therefore saved here and put back once the list is
    // filled.
    const QString text = Tekst();
    cbTekst->clear();
    if (RodzajRaportu != -1 && OCacheUwag) {
        QStringList texts;
        OCacheUwag->TekstyUwag(RodzajRaportu, texts);
        cbTekst->addItems(texts);
    }
    cbTekst->setEditText(text);
    odswiezKolory();
    QDialog::showEvent(event);
    cbTekst->setFocus(Qt::OtherFocusReason);
    // the text in its colours, not in the selection's (after the window's activation, whose
    // focus would select it again)
    QTimer::singleShot(0, this, [this] {
        cbTekst->lineEdit()->deselect();
        cbTekst->lineEdit()->end(false);
    });
}

bool TOWprowadzUwage::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Escape are handled here and consumed, so neither the combo box nor the dialog's
    // default button acts on the same key a second time.
    if (watched == cbTekst->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            potwierdz();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<TUwagaWiersza> EdytujUwageWiersza(QWidget *parent, std::int32_t rodzaj,
                                                const TUwagaWiersza &uwaga)
{
    // Everything is preset before exec, since showEvent reads the report kind to fill the list and
    // the colours to paint the preview.
    TOWprowadzUwage d(parent);
    d.RodzajRaportu = rodzaj;
    d.UstawTekst(uwaga.Tekst);
    if (uwaga.Napis != 0)
        d.KolorNapisu = uwaga.Napis;
    if (uwaga.Tlo != 0)
        d.KolorTla = uwaga.Tlo;
    d.exec();
    // Anuluj, Escape and closing the window all leave Wynik at 0 and so give no note.
    if (d.Wynik != 1)
        return std::nullopt;
    return TUwagaWiersza{d.Tekst(), d.KolorNapisu, d.KolorTla};
}
