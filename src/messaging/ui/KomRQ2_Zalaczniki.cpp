/*
 * Edits the caller's list of attachment paths in place through a modal dialog, so there is no
 * result to collect and no way to cancel changes. The list box shows only file names, and row i
 * always stands for entry i of the list; adding and removing therefore change both sides together.
 * The list is held by reference and must outlive the dialog.
 */
#include "messaging/ui/KomRQ2_Zalaczniki.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// The fourth type is labelled "XLS": its filter selects spreadsheets of that kind.
const QString TOKomRQ2_Zalaczniki::kFiltr
        = QStringLiteral("JPG (*.jpg);;PNG (*.png);;PDF (*.pdf);;XLS (*.xls);;APK (*.apk);;"
                         "Trasa Map&Guide (*.bcr)");

TOKomRQ2_Zalaczniki::TOKomRQ2_Zalaczniki(QStringList &lista, QWidget *parent)
    : QDialog(parent)
    , m_lista(lista)
{
    setObjectName(QStringLiteral("OKomRQ2_Zalaczniki"));
    setWindowTitle(QStringLiteral("Załączniki"));
    setModal(true);
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);
    auto *wiersz = new QHBoxLayout;
    wiersz->setSpacing(8);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(280, 160);
    wiersz->addWidget(ListBox1, 1);
    auto *przyciski = new QVBoxLayout;
    przyciski->setSpacing(6);
    bDodaj = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    bUsun = velmo::dialogButton(QStringLiteral("Usuń"), this);
    bZamknij = velmo::dialogButton(QStringLiteral("Zamknij"), this, true);
    przyciski->addWidget(bDodaj);
    przyciski->addWidget(bUsun);
    przyciski->addStretch(1);
    przyciski->addWidget(bZamknij);
    wiersz->addLayout(przyciski);
    lay->addLayout(wiersz, 1);
    connect(bDodaj, &QPushButton::clicked, this, &TOKomRQ2_Zalaczniki::bDodajClick);
    connect(bUsun, &QPushButton::clicked, this, &TOKomRQ2_Zalaczniki::bUsunClick);
    connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);
    FormShow();
}

void TOKomRQ2_Zalaczniki::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring the window,
    // and need no refill.
    if (!e->spontaneous())
        FormShow();
}

void TOKomRQ2_Zalaczniki::FormShow()
{
    ListBox1->clear();
    for (const QString &s : m_lista)
        ListBox1->addItem(QFileInfo(s).fileName());
}

QString TOKomRQ2_Zalaczniki::ZDomyslnymRozszerzeniem(const QString &sciezka)
{
    const QFileInfo f(sciezka);
    // "foto" becomes "foto.jpg" unless a file named "foto" exists; "plan.pdf" is left as it is.
    if (f.suffix().isEmpty() && !f.exists())
        return sciezka + QStringLiteral(".jpg");
    return sciezka;
}

void TOKomRQ2_Zalaczniki::bDodajClick()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Dodaj załącznik"), kFiltr);
    if (plik.isEmpty())
        return;
    const QString sciezka = ZDomyslnymRozszerzeniem(plik);
    m_lista.append(sciezka);
    ListBox1->addItem(QFileInfo(sciezka).fileName());
}

void TOKomRQ2_Zalaczniki::bUsunClick()
{
    const int i = ListBox1->currentRow();
    // No selection gives -1, so the confirmation is asked only when there is something to remove.
    if (i < 0 || i >= m_lista.size() || !Robocze::Potwierdz())
        return;
    m_lista.removeAt(i);
    // takeItem only detaches the item and hands over its ownership, so it has to be deleted here.
    delete ListBox1->takeItem(i);
}
