/*
 * Writes the lab's help as one HTML page and shows it in a text browser inside a dialog. Show
 * makes a new document, has Html write the page and store its legend pictures in that same
 * document, and only then hands the document to the browser. Menu shortcuts, legends and
 * statistics captions are read from the window and its painters at that moment, so an open page
 * does not follow a later change until Show runs again. The keys of the drawing itself are written
 * out by hand. Titles, paragraphs and table cells pass through Escaped on their way into the
 * markup.
 */
#include "lab/window/LabHelp.h"

#include "lab/canvas/DrawingPainter.h"
#include "lab/window/LabTexts.h"
#include "lab/window/LabWindow.h"
#include "lab/window/StepTexts.h"

#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Room around a legend's box in its picture.
constexpr double LegendMargin = 8;

QString Escaped(const QString &Text)
{
    // Without this a text holding "<" or "&" would be read as markup and vanish from the page or
    // break it.
    return Text.toHtmlEscaped();
}

// A menu's or a command's name as it reads, without its mnemonic and dots.
QString Plain(QString Text)
{
    Text.remove(QLatin1Char('&'));
    // Only the single ellipsis character is cut, and only at the end: "&Open…" reads "Open".
    if (Text.endsWith(QChar(0x2026)))
        Text.chop(1);
    return Text;
}

QImage LegendPicture(const TLegend &Legend, double FontScale)
{
    // Measured with the same scale and legend that are painted below, so that the box fits its
    // picture.
    const QSizeF size = TDrawingPainter::LegendSize(FontScale, Legend);
    // Rounded up so that no edge is lost: a box 100.2 wide needs 116.2 with both margins and gets
    // 117 pixels.
    QImage picture(static_cast<int>(std::ceil(size.width() + 2 * LegendMargin)),
                   static_cast<int>(std::ceil(size.height() + 2 * LegendMargin)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show around the box.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    TDrawingPainter::PaintLegendAt(painter, QPointF(LegendMargin, LegendMargin), FontScale, Legend);
    return picture;
}

} // namespace

TLabHelp::TLabHelp(TLabWindow &Window, const Ui::TLabWindow &Form)
    : QDialog(&Window), Window(Window), Form(Form), Browser(new QTextBrowser)
{
    // It reads as the window does: the larger font too.
    setAttribute(Qt::WA_WindowPropagation);
    // A click on a link must not make the browser load something else in place of the help.
    Browser->setOpenLinks(false);
    Browser->setAccessibleName(tr("Help"));
    auto *layout = new QVBoxLayout(this);
    // The layout also gives the browser the dialog as its parent, which then deletes it.
    layout->addWidget(Browser);
    resize(720, 640);
}

void TLabHelp::Show()
{
    setWindowTitle(tr("%1: help").arg(Window.windowTitle()));
    // A new document each time, its pictures and words those of the window now; the browser lets
    // the one before go, its child.
    auto *document = new QTextDocument(Browser);
    // Set before the HTML is read and laid out, so that headings and text take their sizes from
    // the window's font.
    document->setDefaultFont(Browser->font());
    document->setHtml(Html(*document));
    Browser->setDocument(document);
    show();
    // show() alone does nothing for a dialog already open behind the window; these two bring it
    // forward and give it the keyboard.
    raise();
    activateWindow();
}

QString TLabHelp::Text() const
{
    // Empty until Show has run once, and after that the page as last written.
    return Browser->toPlainText();
}

QString TLabHelp::Html(QTextDocument &Document) const
{
    QString html;
    const auto heading = [&html](const QString &Title) { html += QStringLiteral("<h3>%1</h3>").arg(Escaped(Title)); };
    const auto paragraph = [&html](const QString &Text) { html += QStringLiteral("<p>%1</p>").arg(Escaped(Text)); };
    // A row across the table that names the rows below it.
    const auto group = [&html](const QString &Title) {
        html += QStringLiteral("<tr><td colspan=\"2\"><i>%1</i></td></tr>").arg(Escaped(Title));
    };
    // Both cells go in by one arg call: filled one after the other, a "%2" inside Left would be
    // taken for the place of Right.
    const auto row = [&html](const QString &Left, const QString &Right) {
        html += QStringLiteral("<tr><td style=\"padding-right: 1em\"><b>%1</b></td><td>%2</td></tr>")
                    .arg(Escaped(Left), Escaped(Right));
    };
    const auto picture = [&](const QString &Name, const TLegend &Legend) {
        // The name makes the address under which the image tag finds its picture: "query" gives
        // "legend:query". Two pictures of one page need different names, or the second replaces
        // the first.
        const QUrl url(QStringLiteral("legend:") + Name);
        Document.addResource(QTextDocument::ImageResource, url, LegendPicture(Legend, Form.Canvas->FontScale()));
        html += QStringLiteral("<p><img src=\"%1\"></p>").arg(url.toString());
    };

    heading(tr("What a word is here"));
    paragraph(LabTexts::WordRule());
    paragraph(LabTexts::EmptyWordRule());

    heading(tr("Keys"));
    html += QStringLiteral("<table>");
    // Each entry of the menu bar has to hold a menu, since its actions are walked without asking.
    // Actions inside a submenu are not visited.
    for (const QAction *menu : Form.MenuBar->actions()) {
        group(Plain(menu->text()));
        for (const QAction *action : menu->menu()->actions()) {
            QStringList keys;
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
            // An action without a shortcut gets no row, which leaves out separators too.
            if (!keys.isEmpty())
                row(keys.join(QStringLiteral(", ")), Plain(action->text()));
        }
    }
    // From here the keys are not read from actions: a key changed in the drawing has to be changed
    // here as well.
    group(tr("The drawing"));
    row(tr("Click"), tr("Choose a node: its path is marked, and its count and words are told"));
    row(tr("Home"), tr("Choose the root"));
    row(tr("Up, Down"), tr("With a node chosen: choose its parent, or its first child"));
    row(tr("Left, Right"), tr("With a node chosen: choose the sibling before or after it"));
    row(tr("Ctrl+wheel"), tr("Zoom around the mouse"));
    row(tr("Drag, Shift+arrow keys"), tr("Move the view; the arrow keys alone too while no node is chosen"));
    row(tr("Tab, Shift+Tab"), tr("To the next pane or the one before; out of the text, Ctrl+Tab too"));
    group(tr("Step by step, on the drawing"));
    row(tr("Right, Left"), tr("One step forward or back; a step back undoes exactly"));
    row(tr("Ctrl+Right, Ctrl+Left"), tr("To the end of this word or of the one before"));
    row(tr("Home, End"), tr("To the empty trie, or the whole text at once"));
    row(tr("Space"), tr("Play or pause the steps"));
    group(Plain(Form.actionPresent->text()));
    row(tr("Esc"), tr("Leave the presentation"));
    html += QStringLiteral("</table>");

    heading(tr("Marks and colours"));
    paragraph(tr("A node with a second ring inside ends a word; the number beside it is the word's count, how "
                 "often the word occurs in the text. In the compressed view a node holds a whole chain of letters."));
    paragraph(tr("Each mark has a shape of its own besides its colour, so that it reads in grey and on paper: "
                 "a path's nodes are round with a heavy line, a node chosen, found, counted or kept is square, "
                 "a node just made has pointed ends, and where a search stopped is an octagon with a bar below."));
    paragraph(tr("While a prefix is asked or a node is chosen:"));
    picture(QStringLiteral("query"), TDrawingPainter::QueryLegend());
    paragraph(tr("Step by step:"));
    picture(QStringLiteral("steps"), StepTexts::Legend());

    heading(tr("Statistics"));
    paragraph(tr("They are of the whole trie, or, with \"Only this subtree\", of the words that begin with the "
                 "query's prefix, each spelled from the root, and of the nodes drawn."));
    html += QStringLiteral("<table>");
    // A cell may be empty or hold something other than a label; such lines are passed over. The
    // caption's tooltip is the explanation, so a new figure is explained here once its label has
    // one.
    for (int line = 0; line < Form.StatisticsLayout->rowCount(); ++line)
        if (const QLayoutItem *item = Form.StatisticsLayout->itemAtPosition(line, 0))
            if (const auto *caption = qobject_cast<const QLabel *>(item->widget()))
                row(caption->text(), caption->toolTip());
    html += QStringLiteral("</table>");
    return html;
}
