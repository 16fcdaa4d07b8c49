/*
 * Runs the order editor: the showing copies the order into the controls, the buttons open pickers
 * and further editors, and "OK" hands the fields back to `Logika`. Picks of the vehicle and the
 * colour go into the order record at once, and a picked route goes to the logic at once. The
 * driver, phone, trailer, description and load lines stay in the controls until `Button1Click`
 * collects them. Cancelling restores nothing in the record, so whoever opens the dialog has to go
 * by `Wynik` before keeping it. Pickers and windows that have a replacement function set use that
 * first and the program's own window otherwise.
 */
#include "planning/ui/Zlec24_EdZlec.h"

#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"
#include "planning/Zlec24_ListPrzewozowy.h"
#include "planning/ui/Zlec24_EdSubl.h"
#include "planning/ui/Zlec24_EdTrasa.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/TabeleWspolne.h"
#include "tables/ui/WyborZBazyXMLPojedynczy.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

// Declared here by hand. The pointer can be null, so `ePojazdClick` tests it before use.
extern TOWyborPojazdow2 *OWyborPojazdow2;

namespace {

// The load lines drawn as name - capacity - weight, 1 pixel from the left and the top, in lines
// of 13 pixels.
class LadunekDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the background and the text without calling the base class, so the style adds no focus
    // frame or icon. `TekstLadunku` changes only what is painted; the item keeps its stored line,
    // which is what "OK" and the printout read.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        p->setPen(selected ? option.palette.highlightedText().color()
                           : option.palette.text().color());
        p->setFont(option.font);
        const QRect r = option.rect.adjusted(1, 1, 0, 0);
        p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    TZlec24EdZlec::TekstLadunku(index.data().toString()));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The height has to stay in step with the list's fixed height in `zbuduj`, which is
        // reckoned in lines of 13 pixels.
        return {200, 13};
    }
};

QLabel *etykieta(const QString &t, QWidget *parent)
{
    auto *l = new QLabel(t, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QToolButton *wybor(QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFixedSize(24, 22);
    return b;
}

// A clickable box only gets the hand cursor here; its clicks are handled in the dialog's
// `eventFilter`. The other kind takes no focus and is painted in the window's colour, so it does
// not look like a field to type in.
QLineEdit *tylkoDoOdczytu(QWidget *parent, bool klikalny)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    if (klikalny) {
        e->setCursor(Qt::PointingHandCursor);
    } else {
        e->setFocusPolicy(Qt::NoFocus);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        e->setPalette(pal);
    }
    return e;
}

} // namespace

// --- "Dodaj ładunek" --------------------------------------------------------------------------

TOZlec24_AddLadZlec::TOZlec24_AddLadZlec(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOZlec24_AddLadZlec"));
    setWindowTitle(QStringLiteral("Dodaj ładunek"));
    auto *grid = new QGridLayout;
    eLadunek = new QComboBox(this);
    eLadunek->setEditable(true);
    // Text typed into the editable box is not added to its list when Enter is pressed; it is read
    // from the edit line instead.
    eLadunek->setInsertPolicy(QComboBox::NoInsert);
    eLadunek->setMinimumWidth(220);
    ePojemnosc = new QLineEdit(this);
    eWaga = new QLineEdit(this);
    grid->addWidget(etykieta(QStringLiteral("Ładunek:"), this), 0, 0);
    grid->addWidget(eLadunek, 0, 1);
    grid->addWidget(etykieta(QStringLiteral("Pojemność:"), this), 1, 0);
    grid->addWidget(ePojemnosc, 1, 1);
    grid->addWidget(etykieta(QStringLiteral("Waga:"), this), 2, 0);
    grid->addWidget(eWaga, 2, 1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button1->setDefault(true);
    for (QPushButton *b : {Button1, Button2})
        b->setMinimumWidth(80);
    auto *dol = new QHBoxLayout;
    dol->addStretch();
    dol->addWidget(Button1);
    dol->addWidget(Button2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addSpacing(6);
    v->addLayout(dol);
    // The button only closes the dialog. `Button3Click` reads the fields afterwards and decides
    // whether there is a load to add.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The size hint is right only once the layout holds all the controls, so the size is fixed
    // last.
    setFixedSize(sizeHint());
}

// --- "Zlecenie" -------------------------------------------------------------------------------

TOZlec24_EdZlec::TOZlec24_EdZlec(TRekBXML_Zlec24_Zlec &zlecenie, TOBXML_Zlec24_Zlec &tabela,
                                 const std::vector<TRekSublicencja> &sublicencje, QWidget *parent)
    : QDialog(parent)
    , Logika(zlecenie, tabela)
    , Sublicencje(sublicencje)
{
    setObjectName(QStringLiteral("TOZlec24_EdZlec"));
    setWindowTitle(QStringLiteral("Zlecenie"));
    zbuduj();
}

TOZlec24_EdZlec::~TOZlec24_EdZlec() = default;

// Creates all controls first and places them afterwards. No tab order is set, so the Tab key
// follows the order of creation. The data comes later, in `FormShow`.
void TOZlec24_EdZlec::zbuduj()
{
    eNrZlec = tylkoDoOdczytu(this, false);
    eData = tylkoDoOdczytu(this, false);
    eTrasa = tylkoDoOdczytu(this, true);
    ePojazd = tylkoDoOdczytu(this, true);
    eKierowca = tylkoDoOdczytu(this, true);
    SpeedButton1 = wybor(this);
    XPSpeedButton1 = wybor(this);
    XPSpeedButton2 = wybor(this);
    BitBtn1 = new QToolButton(this);
    BitBtn1->setText(QStringLiteral("Mapa"));
    BitBtn1->setToolTip(QStringLiteral("Zobacz trasę na mapie"));
    BitBtn1->setFixedHeight(22);
    Button7 = new QPushButton(QStringLiteral("Edytuj"), this);
    Button7->setFixedHeight(22);
    eTel = new QLineEdit(this);
    eNaczepa = new QComboBox(this);
    eNaczepa->setEditable(true);
    eNaczepa->setInsertPolicy(QComboBox::NoInsert);
    eLadunek = new QListWidget(this);
    eLadunek->setItemDelegate(new LadunekDelegate(eLadunek));
    eLadunek->setUniformItemSizes(true);
    // Room for five lines of the delegate's 13 pixels plus 4 pixels over, 69 in all. More loads
    // scroll.
    eLadunek->setFixedHeight(13 * 5 + 4);
    Button3 = new QPushButton(QStringLiteral("Dodaj"), this);
    Button4 = new QPushButton(QStringLiteral("Usuń"), this);
    eOpis = new QLineEdit(this);
    // The limit is the logic's own constant, so the field cannot take more text than the logic
    // names as the length of a description.
    eOpis->setMaxLength(TZlec24EdZlec::kOpis);
    ImTlo = new QLabel(this);
    ImTlo->setFixedSize(60, 20);
    ImTlo->setCursor(Qt::PointingHandCursor);
    ImTlo->setToolTip(QStringLiteral("Kliknij, aby zmienić kolor"));
    lDataUtworzenia = new QLabel(this);
    Button5 = new QPushButton(QStringLiteral("Ustal dostęp sublicencjom"), this);
    Button6 = new QPushButton(QStringLiteral("Wydruk"), this);
    Button8 = new QPushButton(QStringLiteral("Dodaj kontrolę korytarza"), this);
    BitBtn7 = new QToolButton(this);
    BitBtn7->setText(QStringLiteral("?"));
    BitBtn7->setToolTip(QStringLiteral("Pomoc"));
    BitBtn7->setFixedSize(26, 26);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button1->setDefault(true);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    g->setColumnStretch(1, 1);
    int w = 0;
    // Adds one labelled row and moves `w` on. The buttons are optional and null ones are skipped.
    // The rows built by hand below have to advance `w` themselves, or the next row would land in
    // the same grid cells.
    auto rzad = [&](const QString &label, QWidget *pole, QWidget *b1 = nullptr,
                    QWidget *b2 = nullptr, QWidget *b3 = nullptr) {
        g->addWidget(etykieta(label, this), w, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(pole, 1);
        for (QWidget *b : {b1, b2, b3})
            if (b)
                h->addWidget(b);
        g->addLayout(h, w, 1);
        ++w;
    };
    // The number and the day are wrapped in one widget because `rzad` takes a single field for a
    // row.
    auto *nr = new QWidget(this);
    {
        auto *h = new QHBoxLayout(nr);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        h->addWidget(eNrZlec, 1);
        h->addWidget(new QLabel(QStringLiteral("Dzień:"), nr));
        eData->setFixedWidth(90);
        h->addWidget(eData);
    }
    rzad(QStringLiteral("Numer zlecenia:"), nr);
    rzad(QStringLiteral("Trasa:"), eTrasa, SpeedButton1, BitBtn1, Button7);
    rzad(QStringLiteral("Pojazd:"), ePojazd, XPSpeedButton1);
    rzad(QStringLiteral("Kierowca:"), eKierowca, XPSpeedButton2);
    rzad(QStringLiteral("Telefon:"), eTel);
    rzad(QStringLiteral("Naczepa:"), eNaczepa);
    {
        auto *l = etykieta(QStringLiteral("Ładunek:"), this);
        // The label stands at the top, beside the first load line, since this row is several lines
        // tall.
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        g->addWidget(l, w, 0);
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(eLadunek, 1);
        auto *v = new QVBoxLayout;
        v->setSpacing(4);
        v->addWidget(Button3);
        v->addWidget(Button4);
        v->addStretch();
        h->addLayout(v);
        g->addLayout(h, w, 1);
        ++w;
    }
    rzad(QStringLiteral("Opis:"), eOpis);
    {
        g->addWidget(etykieta(QStringLiteral("Kolor:"), this), w, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(ImTlo);
        h->addStretch();
        h->addWidget(new QLabel(QStringLiteral("Data utworzenia:"), this));
        h->addWidget(lDataUtworzenia);
        g->addLayout(h, w, 1);
        ++w;
    }
    auto *dane = new QGroupBox(this);
    // Setting the layout makes the group box the parent of the widgets placed in the grid, though
    // they were created with the dialog as parent.
    dane->setLayout(g);

    auto *akcje = new QHBoxLayout;
    akcje->setSpacing(6);
    akcje->addWidget(Button5);
    akcje->addWidget(Button6);
    akcje->addWidget(Button8);
    akcje->addStretch();

    auto *dol = new QHBoxLayout;
    dol->addWidget(BitBtn7);
    dol->addStretch();
    for (QPushButton *b : {Button1, Button2}) {
        b->setMinimumWidth(85);
        dol->addWidget(b);
    }
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    v->addWidget(dane);
    v->addLayout(akcje);
    v->addSpacing(4);
    v->addLayout(dol);
    // The height is taken from the finished layout, so this has to follow the building of all
    // rows.
    resize(500, sizeHint().height());

    // The line edits and the colour label have no `clicked` signal, so their mouse presses are
    // caught by the filter. A widget added here also needs its branch in `eventFilter`.
    for (QWidget *e : {static_cast<QWidget *>(eTrasa), static_cast<QWidget *>(ePojazd),
                       static_cast<QWidget *>(eKierowca), static_cast<QWidget *>(ImTlo)})
        e->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TOZlec24_EdZlec::eTrasaClick);
    connect(XPSpeedButton1, &QToolButton::clicked, this, &TOZlec24_EdZlec::ePojazdClick);
    connect(XPSpeedButton2, &QToolButton::clicked, this, &TOZlec24_EdZlec::eKierowcaClick);
    connect(Button3, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button4Click);
    connect(BitBtn1, &QToolButton::clicked, this, &TOZlec24_EdZlec::BitBtn1Click);
    connect(Button7, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button8Click);
    connect(Button1, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOZlec24_EdZlec::Button2Click);
    connect(BitBtn7, &QToolButton::clicked, this, [] {
        if (OOGlowneVL)
            OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial20.pdf"));
    });
}

void TOZlec24_EdZlec::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Filling the fields again then would overwrite what the user has typed but not
    // yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

bool TOZlec24_EdZlec::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == eTrasa)
            eTrasaClick();
        else if (watched == ePojazd)
            ePojazdClick();
        else if (watched == eKierowca)
            eKierowcaClick();
        else if (watched == ImTlo)
            ImTloClick();
        else
            return QDialog::eventFilter(watched, event);
        // The press is consumed, so the box itself does not react to it with a cursor or a
        // selection. The type of event is tested but not the button, so a right click opens the
        // picker as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the order into the controls and clears the result. It runs at each showing, so the lists
// are emptied before they are filled, or their lines would double.
void TOZlec24_EdZlec::FormShow()
{
    Wynik = 0;
    const TRekBXML_Zlec24_Zlec &z = Logika.Zlecenie;
    Logika.eTrasa = z.S_NTR;
    eTrasa->setText(Logika.eTrasa);
    QString pojazd;
    // Only a positive `SN` is looked up. The replacement function comes first, then the cache if
    // there is one; with neither the box stays empty even though the order has a vehicle.
    if (z.SN > 0)
        pojazd = NazwaPojazdu    ? NazwaPojazdu(z.SN)
                 : OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(z.SN)
                                 : QString();
    ePojazd->setText(pojazd);
    eData->setText(QString::fromLatin1(Robocze::DataTekst2(z.DATA)));
    eNrZlec->setText(z.NAZWA);
    eKierowca->setText(z.S_NKR);
    eTel->setText(z.S_TEL);
    eNaczepa->clear();
    eNaczepa->addItems(TZlec24EdZlec::WypelnijNaczepy(Logika.Tabela));
    // Has to follow `addItems`: an editable combo box that was empty selects its first new item
    // and puts that text into the edit line, which would show a trailer the order does not have.
    eNaczepa->setEditText(z.S_NCP);
    eLadunek->clear();
    eLadunek->addItems(z.Ladunek);
    eOpis->setText(z.S_OPS);
    lDataUtworzenia->setText(QString::fromLatin1(Robocze::DataTekst2(z.D_UTW)));
    PokazKolor();
    UstawPrzyciskiTrasy();
    // The phone is the first field that is typed directly; the ones above it are picked by a
    // click.
    eTel->setFocus();
}

// The map, edit and corridor-check buttons share one answer from the logic. It is asked again
// after each picked route name, as a pick can change it.
void TOZlec24_EdZlec::UstawPrzyciskiTrasy()
{
    const bool jest = Logika.PrzyciskiTrasy();
    BitBtn1->setEnabled(jest);
    Button7->setEnabled(jest);
    Button8->setEnabled(jest);
}

void TOZlec24_EdZlec::PokazKolor()
{
    QPixmap pm(ImTlo->size());
    QPainter p(&pm);
    // A new pixmap has undefined contents, so the fill has to cover all of it.
    p.fillRect(pm.rect(), velmo::toQColor(Logika.Zlecenie.I_CLR));
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. For the 60 by
    // 20 label a rectangle of 59 by 19 puts the right and bottom lines on the last column and row,
    // still inside the picture.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    // Painting is ended before the pixmap is handed on, since a pixmap should not be copied while
    // a painter is active on it.
    p.end();
    ImTlo->setPixmap(pm);
}

void TOZlec24_EdZlec::ePojazdClick()
{
    std::optional<std::pair<std::int32_t, QString>> wybrany;
    if (WybierzPojazd) {
        wybrany = WybierzPojazd();
    } else if (OWyborPojazdow2) {
        velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
        // The picker's data object is prepared by `wybierzJedenPojazd`, which is given the modal
        // showing as a function. Only a result above 0 counts as a choice; otherwise `wybrany`
        // stays empty and the order is untouched.
        if (velmo::wybierzJedenPojazd(d, [] { OWyborPojazdow2->exec(); }) > 0)
            wybrany = std::make_pair(d.WybranySN, d.WybranaNazwa);
    }
    if (!wybrany)
        return;
    // The number goes into the order at once, without waiting for "OK", so the waybill's vehicle
    // category already follows the new vehicle.
    Logika.Zlecenie.SN = wybrany->first;
    ePojazd->setText(wybrany->second);
}

void TOZlec24_EdZlec::eTrasaClick()
{
    std::optional<QString> nazwa;
    if (WybierzTrase) {
        nazwa = WybierzTrase();
    } else if (OWyborZBazyXMLPojedynczy) {
        // The picker is one shared window used for routes and for drivers, so it is filled anew
        // before each showing.
        OWyborZBazyXMLPojedynczy->WypelnijTrasami();
        if (OWyborZBazyXMLPojedynczy->ShowModal() > 0)
            nazwa = OWyborZBazyXMLPojedynczy->WybranaNazwa();
    }
    if (!nazwa)
        return;
    // The logic decides whether the name is taken. When it refuses, the box keeps its old text,
    // and the buttons are refreshed in both cases.
    if (Logika.WybranoTrase(*nazwa))
        eTrasa->setText(Logika.eTrasa);
    UstawPrzyciskiTrasy();
}

void TOZlec24_EdZlec::eKierowcaClick()
{
    std::optional<QString> kierowca;
    if (WybierzKierowce) {
        kierowca = WybierzKierowce();
    } else if (OWyborZBazyXMLPojedynczy) {
        OWyborZBazyXMLPojedynczy->WypelnijKierowcami();
        if (OWyborZBazyXMLPojedynczy->ShowModal() > 0)
            kierowca = OWyborZBazyXMLPojedynczy->WybranaNazwa();
    }
    if (!kierowca)
        return;
    // The driver and the phone change only in the controls and reach the order in `Button1Click`.
    eKierowca->setText(*kierowca);
    // The driver's phone replaces whatever stood in the field, also a number typed by hand.
    // Without the cache the field is emptied.
    eTel->setText(OCacheDanychB ? OCacheDanychB->TelefonKierowcy(*kierowca) : QString());
}

void TOZlec24_EdZlec::ImTloClick()
{
    // An empty optional stands for "cancelled", so no colour value has to be set aside for it and
    // black can be picked like the rest.
    std::optional<velmo::TColor> kolor;
    if (WybierzKolor) {
        kolor = WybierzKolor(Logika.Zlecenie.I_CLR);
    } else {
        const QColor c = QColorDialog::getColor(velmo::toQColor(Logika.Zlecenie.I_CLR), this);
        // `getColor` answers an invalid colour when the user cancels.
        if (c.isValid())
            kolor = velmo::kolorRGB(c.red(), c.green(), c.blue());
    }
    if (!kolor)
        return;
    Logika.Zlecenie.I_CLR = *kolor;
    PokazKolor();
}

// The load, customer, corridor-check and corridor-editor dialogs are shown through here, so one
// replacement function can drive them without a modal loop.
int TOZlec24_EdZlec::pokazDialog(QDialog &d)
{
    return PokazDialog ? PokazDialog(d) : d.exec();
}

void TOZlec24_EdZlec::PokazDodajLadunek(TOZlec24_AddLadZlec &d)
{
    d.eLadunek->clear();
    d.eLadunek->addItems(TZlec24EdZlec::NazwyLadunkow(Logika.Tabela));
    // Filling the list selects its first name, so the edit line is cleared after that and the user
    // starts with no load named.
    d.eLadunek->setEditText(QString());
    d.ePojemnosc->clear();
    d.eWaga->clear();
}

void TOZlec24_EdZlec::Button3Click()
{
    TOZlec24_AddLadZlec d(this);
    PokazDodajLadunek(d);
    // The result is compared with `Accepted`, so a replacement of `PokazDialog` has to answer with
    // the codes of QDialog here.
    if (pokazDialog(d) != QDialog::Accepted)
        return;
    const QString nazwa = d.eLadunek->currentText();
    // A load without a name is dropped without a message. The capacity and the weight may stay
    // empty, as they are passed on just as typed.
    if (nazwa.isEmpty())
        return;
    // The three values are joined into one line of the same form as the order's own load lines,
    // which the delegate expects. It joins the order only on "OK".
    eLadunek->addItem(TZlec24EdZlec::LiniaLadunku(nazwa, d.ePojemnosc->text(), d.eWaga->text()));
}

void TOZlec24_EdZlec::Button4Click()
{
    const int i = eLadunek->currentRow();
    // A list can have a current row that is not selected, so both are tested and a row that does
    // not look chosen is not removed.
    if (i < 0 || !eLadunek->currentItem() || !eLadunek->currentItem()->isSelected())
        return;
    if (!Robocze::Potwierdz())
        return;
    // `takeItem` hands the item over to the caller, so it has to be deleted here.
    delete eLadunek->takeItem(i);
}

void TOZlec24_EdZlec::BitBtn1Click()
{
    if (!Logika.ZapewnijTrase())
        return;
    // `ZapewnijTrase` can change the route name held by the logic, so the box is brought in line
    // before the viewer opens.
    eTrasa->setText(Logika.eTrasa);
    const TRekBXML_Zlec24_Trasa *t = Logika.TrasaEdytora();
    if (!t)
        return;
    // only shown: the viewer works on a copy, so distances it computes never reach the table
    // a later save of this editor writes
    TRekBXML_Zlec24_Trasa kopia = *t;
    OtworzTrase(this, kopia, 'P', Sublicencje);
}

void TOZlec24_EdZlec::Button7Click()
{
    TRekBXML_Zlec24_Trasa *t = Logika.TrasaDoEdycji();
    // The name is refreshed before the null test, so the box agrees with the logic even when there
    // is no route to edit.
    eTrasa->setText(Logika.eTrasa);
    if (!t)
        return;
    if (EdytujTrase)
        EdytujTrase(*t, Logika.Trasy());
    // Runs whether or not an editor function is set. The route is used again here, so
    // `EdytujTrase` must not destroy the record it was given.
    Logika.PoEdycjiTrasy(*t);
}

void TOZlec24_EdZlec::Button5Click()
{
    // The order is passed by reference, so changes made in that window are in the record at once.
    // The route is passed as a pointer because `TrasaEdytora` can answer null.
    OtworzSublicencje(this, Sublicencje, Logika.Zlecenie, Logika.TrasaEdytora());
}

// Opens the route window on the given record: `tryb` 'E' edits it and 'P' only shows it. Without a
// replacement the answer is that of `Edytuj`, true after "OK"; saving is left to the caller.
bool TOZlec24_EdZlec::OtworzTrase(QWidget *parent, TRekBXML_Zlec24_Trasa &trasa, char tryb,
                                  const std::vector<TRekSublicencja> &sublicencje)
{
    if (OknoTrasy)
        return OknoTrasy(parent, trasa, tryb, sublicencje);
    return TOZlec24_EdTrasa::Edytuj(parent, trasa, QChar::fromLatin1(tryb), sublicencje);
}

void TOZlec24_EdZlec::OtworzSublicencje(QWidget *parent,
                                        const std::vector<TRekSublicencja> &sublicencje,
                                        TRekBXML_Zlec24_Zlec &zlecenie,
                                        TRekBXML_Zlec24_Trasa *trasa)
{
    if (OknoSublicencji)
        OknoSublicencji(parent, sublicencje, zlecenie, trasa);
    else
        TOZlec24_EdSubl::Edytuj(parent, sublicencje, &zlecenie, trasa);
}

// Gathers the fields that were held only in the controls and passes them to the logic in one
// piece. The load lines are the stored texts, not the ones painted by the delegate.
void TOZlec24_EdZlec::Button1Click()
{
    TZlec24EdZlec::TPola p;
    p.Kierowca = eKierowca->text();
    p.Telefon = eTel->text();
    p.Naczepa = eNaczepa->currentText();
    p.Opis = eOpis->text();
    for (int i = 0; i < eLadunek->count(); ++i)
        p.Ladunek.append(eLadunek->item(i)->text());
    Logika.Zatwierdz(p);
    // The order is updated and the result set before the dialog closes, so both are ready when the
    // modal call returns.
    Wynik = 1;
    accept();
}

void TOZlec24_EdZlec::Button2Click()
{
    // `Wynik` keeps the 0 from `FormShow`. A vehicle or colour already picked stays in the record.
    reject();
}

namespace {

// The program's areas table, or one loaded for the command when the shared one is not there.
std::shared_ptr<TOBXML_Obszary> obszaryEdytoraZlecenia()
{
    // The caller has to hold the returned pointer for as long as it uses the table: a table loaded
    // below has no other owner.
    if (glowny::TabelaObszarow)
        return glowny::TabelaObszarow;
    auto t = std::make_shared<TOBXML_Obszary>();
    t->WczytajZProstokatami();
    return t;
}

} // namespace

// Prints the waybill from what the dialog shows now, so texts and loads not yet confirmed with
// "OK" appear on it. The points, the vehicle number and the rest come from the order record. An
// order without points prints nothing.
void TOZlec24_EdZlec::Button6Click()
{
    const TRekBXML_Zlec24_Zlec &z = Logika.Zlecenie;
    if (z.Punkty.empty())
        return;
    auto wybierz = WybierzKlienta;
    if (!wybierz)
        wybierz = [this](const QStringList &linie) -> std::optional<int> {
            TOWyborZListy d(this);
            d.setWindowTitle(QStringLiteral("Wybierz klienta"));
            d.ListBox1->addItems(linie);
            pokazDialog(d);
            const int i = d.ListBox1->currentRow();
            if (d.Wynik != 1 || i < 0)
                return std::nullopt;
            return i;
        };
    const int rozladunek = Zlec24ListPrzewozowy::PunktRozladunku(z, Sublicencje, wybierz);
    Zlec24ListPrzewozowy::TPolaEdytora pola;
    pola.NrZlecenia = eNrZlec->text();
    pola.Opis = eOpis->text();
    pola.Naczepa = eNaczepa->currentText();
    pola.Kierowca = eKierowca->text();
    pola.Pojazd = ePojazd->text();
    for (int i = 0; i < eLadunek->count(); ++i)
        pola.Ladunek.append(eLadunek->item(i)->text());
    // Goes by the `SN` in the record, which `ePojazdClick` keeps up to date, and not by the name
    // in the vehicle box.
    const QString kategoria = KategoriaPojazdu ? KategoriaPojazdu(z.SN)
                                               : Zlec24ListPrzewozowy::KategoriaPojazdu(z.SN);
    const std::shared_ptr<TOBXML_Obszary> obszary = obszaryEdytoraZlecenia();
    const TRekZlec24_Wydruk dane
            = Zlec24ListPrzewozowy::Dane(z, pola, rozladunek, obszary.get(), kategoria);
    // The customer is asked for and the data put together even when there is no printing object;
    // only the printing itself is then left out.
    if (ODrukara)
        Zlec24ListPrzewozowy::Drukuj(*ODrukara, dane, velmo::now());
}

void TOZlec24_EdZlec::Button8Click()
{
    // Works on a copy of the services and fills only the gaps. The functions below capture this
    // dialog, and in a copy they do not remain in `UslugiKorytarza` after the check.
    TZlec24KontrolaKorytarza::TUslugi u = UslugiKorytarza;
    if (!u.kontrola)
        u.kontrola = [this](KomRQ::TDaneKontroli &dane, TDateTime od, TDateTime do_) {
            TOKomRQ1_DodajAlarmKoryt d(this);
            d.UstawZakres(od, do_);
            pokazDialog(d);
            // Anything but "OK" answers false before `dane` is written, so a cancelled dialog
            // leaves the caller's values as they were.
            if (d.Wynik != 1)
                return false;
            dane = d.DaneKontroli();
            // the time field shows minutes: a start left as preset keeps its second
            if (std::floor(dane.odData) == std::floor(od) && dane.odCzas >= 0
                && std::lround(dane.odCzas * 86400) == 0)
                dane.odCzas = od - std::floor(od);
            return true;
        };
    if (!u.edytorKorytarza)
        u.edytorKorytarza = [this](std::int32_t id) {
            TOKorytarzeED ed(this);
            ed.Logika.IdDoOtwarcia = id;
            pokazDialog(ed);
            // The answer is whether the corridor was closed by saving, not the result code of the
            // modal showing, which is ignored.
            return ed.Logika.ZamknietoZapisem;
        };
    if (!u.zamknijEdytorKorytarzy)
        u.zamknijEdytorKorytarzy = [] {
            if (OOGlowneVL)
                if (QWidget *w = OOGlowneVL->OknoStale(QStringLiteral("TOKorytarzeED")))
                    w->close();
        };
    // A name function already set in the services has priority. The dialog's own is passed on only
    // when it exists, so otherwise the member stays unset.
    if (!u.serwer.nazwaPojazdu && NazwaPojazdu)
        u.serwer.nazwaPojazdu = NazwaPojazdu;
    // Kept in a local variable because the check receives only the bare pointer; the table has to
    // live until `Wykonaj` has returned.
    const std::shared_ptr<TOBXML_Obszary> obszary = obszaryEdytoraZlecenia();
    // The services are moved into the check, so `u` must not be used after this line.
    TZlec24KontrolaKorytarza k(Logika, obszary.get(), std::move(u));
    k.Wykonaj();
    // The check works on this editor's logic and may leave another route name there, so the box is
    // refreshed whatever the outcome.
    eTrasa->setText(Logika.eTrasa);
}
