/*
 * Renders the demo shop's HTML pages and its RTF news as finished byte arrays, without reading or
 * keeping any state besides constant tables. Names and prices come from one product table,
 * searched by package sign or by type code. The page functions build table rows and hand them to
 * Page, which adds the frame and the style. Page escapes the title but inserts the body as markup,
 * so text from orders or requests has to go through Escape before it joins a body.
 */
#include "shop_pages.h"

#include <pugixml.hpp>

#include <QLocale>
#include <QStringList>

namespace {

// Type codes are unique in the table apart from the empty one, but signs are not, so a sign alone
// cannot tell the sheet products apart. Prices are whole dollars, and the texts are UTF-8.
struct ProductEntry {
  const char* sign;
  const char* protype;
  const char* name;
  int base_price;
  int page_price;
};

// The shop's products: sign, type code, name, base price and price per page (NT$).
constexpr ProductEntry kProducts[] = {
    {"PTBK", "2400000", "精裝相片書", 890, 25},
    {"ALBM", "200000", "婚紗相冊", 2980, 60},
    {"MAGZ", "3700000", "雜誌冊", 450, 15},
    {"MNAB", "3200000", "迷你相冊", 390, 12},
    {"NTBK", "300000", "相片筆記本", 350, 0},
    {"CLDR", "700000", "桌曆", 420, 0},
    {"WCDR", "800000", "掛曆", 560, 0},
    {"SNPG", "", "單頁作品", 120, 0},
    {"PRNT", "100000", "相片沖印", 0, 8},
    // The sheet products, all signed "MTPG": the card first, whose name a package without its own
    // product name shows. A product made of sheets that belong together (a cushion's two faces, a
    // deck of cards) has a price of its own; the others are priced by the sheet.
    {"MTPG", "1300000", "卡片", 40, 20},
    {"MTPG", "400000", "無框畫", 0, 890},
    {"MTPG", "500000", "彌月卡", 0, 25},
    {"MTPG", "900000", "撲克牌", 390, 0},
    {"MTPG", "1000000", "海報", 0, 290},
    {"MTPG", "1100000", "貼紙", 0, 120},
    {"MTPG", "1200000", "喜帖", 0, 45},
    {"MTPG", "1400000", "名片", 0, 300},
    {"MTPG", "1500000", "抱枕", 490, 0},
    {"MTPG", "2500000", "馬克杯", 0, 320},
    {"MTPG", "3100000", "拼圖", 0, 450},
    {"MTPG", "3800000", "婚禮日報", 0, 180},
    {"MTPG", "3900000", "光碟", 0, 150},
    {"MTPG", "4100000", "滑鼠墊", 0, 250},
    {"MTPG", "4200000", "杯墊", 0, 90},
    {"MTPG", "4300000", "明信片", 0, 30},
    {"MTPG", "4400000", "簽名綢", 0, 680},
    {"MTPG", "4600000", "拍立得卡", 0, 20},
    {"MTPG", "4700000", "鐘愛一生", 0, 890},
    {"MTPG", "5200000", "臻愛拼圖", 0, 990},
};

// The first row with the sign wins, so the order of rows that share one matters. The result points
// into the constant table and is null for an unknown sign.
const ProductEntry* FindBySign(const QByteArray& sign) {
  for (const ProductEntry& entry : kProducts) {
    if (sign == entry.sign) return &entry;
  }
  return nullptr;
}

// The single page product has no type code. Without the check for an empty type, a request naming
// no type would match that row and be priced at 120; as it is, that product can be found only by
// its sign.
const ProductEntry* FindByType(const QString& protype) {
  for (const ProductEntry& entry : kProducts) {
    if (!protype.isEmpty() && protype == QLatin1String(entry.protype)) return &entry;
  }
  return nullptr;
}

QString Escape(const QString& text) { return text.toHtmlEscaped(); }

// In the shop's own form (thousands grouped by commas) whatever the machine's locale.
QString Money(int amount) {
  // For example, 2980 becomes "NT$ 2,980".
  return QStringLiteral("NT$ %1").arg(QLocale(QLocale::Chinese, QLocale::Taiwan).toString(amount));
}

// One page of the shop in its look: a header with the shop's name, then the content.
QByteArray Page(const QString& title, const QString& body) {
  // The narrow-window rules have the same weight as the ones they replace, so they must stay last
  // to take effect.
  static const char* const kStyle = R"(
    :root { --ink:#22252A; --muted:#6B7079; --line:#E3E3DE; --accent:#1F7A8C; --paper:#F6F6F4; }
    * { box-sizing: border-box; }
    body { margin:0; background:var(--paper); color:var(--ink);
           font: 15px/1.6 "Noto Sans CJK TC", "Noto Sans TC", sans-serif; }
    header { background:#fff; border-bottom:1px solid var(--line); padding:14px 32px;
             display:flex; align-items:baseline; gap:16px; }
    header .shop { font: 600 20px "Noto Serif CJK TC", serif; color:var(--accent); letter-spacing:2px; }
    header .where { color:var(--muted); font-size:13px; }
    main { max-width:920px; margin:28px auto; padding:0 24px; }
    h1 { font-size:22px; font-weight:600; margin:0 0 18px; }
    .card { background:#fff; border:1px solid var(--line); border-radius:6px; padding:24px; margin-bottom:20px; }
    .order { display:flex; gap:28px; align-items:flex-start; }
    .order img { width:240px; border-radius:4px; border:1px solid var(--line); background:#fafafa; }
    table { border-collapse:collapse; width:100%; }
    td, th { text-align:left; padding:8px 10px; border-bottom:1px solid var(--line); vertical-align:top; }
    th { color:var(--muted); font-weight:500; width:9em; }
    .total { font-size:20px; font-weight:600; color:var(--accent); }
    .button { display:inline-block; background:var(--accent); color:#fff; padding:9px 22px; border-radius:6px;
              text-decoration:none; margin-top:16px; }
    .button:hover { background:#175F6D; }
    .muted { color:var(--muted); font-size:13px; }
    .empty { color:var(--muted); padding:32px 0; text-align:center; }
    input { font:inherit; padding:7px 10px; border:1px solid var(--line); border-radius:6px; width:100%; }
    label { display:block; margin:12px 0 4px; color:var(--muted); font-size:13px; }
    .total { white-space:nowrap; }
    /* The program's dialogs show these pages in small windows. */
    @media (max-width: 720px) {
      header { padding:10px 18px; }
      main { margin:14px auto; padding:0 14px; }
      h1 { font-size:18px; margin-bottom:10px; }
      .card { padding:14px; margin-bottom:12px; }
      .order { gap:16px; }
      .order img { width:140px; }
      td, th { padding:5px 8px; }
      th { width:6em; }
    }
  )";
  // All three texts go in through a single arg call, so a "%1" or "%2" that happens to stand in
  // the body, such as in a work's name, is left as it is. Chained calls would replace it.
  const QString html =
      QStringLiteral(
          "<!DOCTYPE html><html lang=\"zh-Hant-TW\"><head><meta charset=\"utf-8\">"
          "<title>%1</title><style>%2</style></head><body>"
          "<header><span class=\"shop\">Velloran 相片館</span><span class=\"where\">%1</span></header>"
          "<main>%3</main></body></html>")
          .arg(Escape(title), QString::fromUtf8(kStyle), body);
  return html.toUtf8();
}

// The texts of the work description that the cart shows, by element name.
struct DescriptionField {
  const char* element;
  const char* label;
};
// The order is the order of the rows on the cart page. Elements that share a label are
// alternatives: AlbumName is tried before Name, and the first one with text is shown.
constexpr DescriptionField kDescriptionFields[] = {
    {"productName", "商品"}, {"AlbumName", "作品名稱"}, {"Name", "作品名稱"},
    {"PageCount", "頁數"},   {"UserID", "會員帳號"},    {"LicenseID", "版本代號"},
};

// The last text of each element name among the root's children (the description may name an
// element twice; the later one is the product's own count).
QString LastChildText(const pugi::xml_node root, const char* name) {
  // Each match overwrites the one before, even when it is empty: PageCount elements of 20 and then
  // 24 give "24". An absent element gives an empty string, which callers treat as not given.
  QString text;
  for (pugi::xml_node child : root.children(name)) text = QString::fromUtf8(child.text().get());
  return text;
}

}  // namespace

// Base price plus pages: type "2400000" with 20 pages costs 890 + 25 * 20 = 1390. A negative count
// is taken as 0 pages, and an unknown or empty type costs 0, which CartPage reads as having no
// price to show.
int ProductPrice(const QString& protype, int page_count) {
  const ProductEntry* entry = FindByType(protype);
  if (!entry) return 0;
  return entry->base_price + entry->page_price * qMax(0, page_count);
}

// An unknown sign is shown as it is, so the page still says something about the product.
// ProductNameByType does the same with a type code.
QString ProductNameBySign(const QByteArray& sign) {
  const ProductEntry* entry = FindBySign(sign);
  return entry ? QString::fromUtf8(entry->name) : QString::fromLatin1(sign);
}

QString ProductNameByType(const QString& protype) {
  const ProductEntry* entry = FindByType(protype);
  return entry ? QString::fromUtf8(entry->name) : protype;
}

// Shows the order even when its work description cannot be parsed. The number, product and digest
// rows need no description; the other rows appear only when it has their texts.
QByteArray CartPage(const ReceivedOrder& order) {
  pugi::xml_document description;
  // A failed parse can leave a partial tree behind, so every use of `root` below depends on this
  // flag.
  const bool readable = description.load_buffer(order.summary.description.constData(),
                                                static_cast<size_t>(order.summary.description.size()));
  const pugi::xml_node root = description.document_element();

  QString rows;
  // Padded with zeros to six digits, as on the status page, so order 42 reads "000042" on both.
  // Longer numbers are not cut.
  rows += QStringLiteral("<tr><th>訂單編號</th><td>%1</td></tr>").arg(order.number, 6, 10, QLatin1Char('0'));
  // The work's own product name, or the product that its sign names.
  if (!readable || LastChildText(root, "productName").isEmpty())
    rows += QStringLiteral("<tr><th>商品</th><td>%1</td></tr>")
                .arg(Escape(ProductNameBySign(order.summary.sign)));
  // Labels already given a row. Only a label whose text was not empty is added, so an empty
  // AlbumName still lets Name fill the row.
  QStringList shown;
  for (const DescriptionField& field : kDescriptionFields) {
    if (!readable || shown.contains(QString::fromUtf8(field.label))) continue;
    const QString text = LastChildText(root, field.element);
    if (text.isEmpty()) continue;
    shown << QString::fromUtf8(field.label);
    rows +=
        QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(QString::fromUtf8(field.label), Escape(text));
  }
  const QString protype = readable ? LastChildText(root, "ProType") : QString();
  // A missing or unreadable count becomes 0, which leaves only the base price.
  const int pages = readable ? LastChildText(root, "PageCount").toInt() : 0;
  const int price = ProductPrice(protype, pages);
  rows += QStringLiteral("<tr><th>檔案驗證碼</th><td class=\"muted\">%1</td></tr>")
              .arg(Escape(QString::fromLatin1(order.summary.digest)));
  // The price is 0 for an unknown type, but also for a product priced only by the page when no
  // count is given, such as a print order. The row is then left out instead of showing "NT$ 0".
  if (price > 0)
    rows += QStringLiteral("<tr><th>金額</th><td class=\"total\">%1</td></tr>").arg(Money(price));

  // The picture is embedded in the page as base64, so the browser needs no second request and the
  // shop no address for it. Without a cover there is no img element at all.
  const QString cover = order.summary.cover.isEmpty()
                            ? QString()
                            : QStringLiteral("<img alt=\"封面\" src=\"data:image/jpeg;base64,%1\">")
                                  .arg(QString::fromLatin1(order.summary.cover.toBase64()));
  const QString body = QStringLiteral(
                           "<h1>購物車</h1><div class=\"card\"><div class=\"order\">%1<div style=\"flex:1\">"
                           "<table>%2</table><a class=\"button\" href=\"#\">前往結帳</a>"
                           "<p class=\"muted\">作品檔案正由上傳程式送出；上傳完成後即可結帳。</p>"
                           "</div></div></div>")
                           .arg(cover, rows);
  return Page(QStringLiteral("購物車"), body);
}

QByteArray CartFailurePage(const QString& reason) {
  return Page(QStringLiteral("購物車"),
              QStringLiteral("<h1>購物車</h1><div class=\"card\"><p>無法讀取這筆訂單，請重新上傳作品。</p>"
                             "<p class=\"muted\">%1</p></div>")
                  .arg(Escape(reason)));
}

// Lists the orders whose machine identifier equals the given one exactly, in the order of the
// list. When none match, a short notice replaces the table with its headings.
QByteArray OrderStatusPage(const QString& machine_id, const QList<ReceivedOrder>& orders) {
  QString rows;
  for (const ReceivedOrder& order : orders) {
    if (order.machine_id != machine_id) continue;
    // The number is filled in first and the two texts together afterwards, so a percent sign in a
    // text cannot be taken for a place to fill.
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>已收到，等待上傳完成</td></tr>")
                .arg(order.number, 6, 10, QLatin1Char('0'))
                .arg(Escape(order.received_at), Escape(ProductNameBySign(order.summary.sign)));
  }
  const QString table =
      rows.isEmpty()
          ? QStringLiteral("<p class=\"empty\">目前沒有訂單。</p>")
          : QStringLiteral(
                "<table><tr><th>訂單編號</th><th>訂購時間</th><th>商品</th><th>狀態</th></tr>%1</table>")
                .arg(rows);
  return Page(QStringLiteral("訂單查詢"),
              QStringLiteral("<h1>訂單查詢</h1><div class=\"card\">%1</div>").arg(table));
}

// Works from the request's values alone, without an order. Unlike the cart it keeps the price row
// at 0, so an unknown type shows its code as the name and "NT$ 0".
QByteArray PricePage(const QString& protype, const QString& shape, int page_count,
                     const QByteArray& cover_jpeg) {
  QString rows;
  if (!protype.isEmpty())
    rows += QStringLiteral("<tr><th>商品</th><td>%1</td></tr>").arg(Escape(ProductNameByType(protype)));
  if (!shape.isEmpty()) rows += QStringLiteral("<tr><th>尺寸代號</th><td>%1</td></tr>").arg(Escape(shape));
  rows += QStringLiteral("<tr><th>頁數</th><td>%1</td></tr>").arg(page_count);
  // Without a type the photo book's price stands in, although no product row is shown: 20 pages
  // give "NT$ 1,390". A negative count is printed as given above but priced as 0 pages.
  const int price = ProductPrice(protype.isEmpty() ? QStringLiteral("2400000") : protype, page_count);
  rows += QStringLiteral("<tr><th>參考價格</th><td class=\"total\">%1</td></tr>").arg(Money(price));
  const QString cover = cover_jpeg.isEmpty()
                            ? QString()
                            : QStringLiteral("<img alt=\"封面\" src=\"data:image/jpeg;base64,%1\">")
                                  .arg(QString::fromLatin1(cover_jpeg.toBase64()));
  return Page(
      QStringLiteral("作品價格"),
      QStringLiteral("<h1>作品價格</h1><div class=\"card\"><div class=\"order\">%1<div style=\"flex:1\">"
                     "<table>%2</table><p class=\"muted\">價格含稅，運費另計。</p></div></div></div>")
          .arg(cover, rows));
}

// The button is a plain link to "#", not a submit button, so pressing it sends nothing.
QByteArray RegistrationPage() {
  return Page(QStringLiteral("加入會員"),
              QStringLiteral("<h1>加入會員</h1><div class=\"card\"><form>"
                             "<label>帳號</label><input name=\"u\"><label>電子郵件</label><input name=\"m\">"
                             "<label>密碼</label><input name=\"p\" type=\"password\">"
                             "<a class=\"button\" href=\"#\">註冊</a></form></div>"));
}

QByteArray RemoteHelpPage() {
  return Page(QStringLiteral("線上客服"),
              QStringLiteral("<h1>線上客服</h1><div class=\"card\"><p>客服時間：週一至週五 09:00–18:00。</p>"
                             "<p>來電請撥 (02) 2345-6789，或寫信至 service@velloran.example。</p></div>"));
}

// Bypasses Page on purpose of being empty: it is a complete document, but has neither the shop's
// header nor its style.
QByteArray BlankPage() {
  return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>");
}

// Writes the RTF by hand in pure ASCII, with every other character as an escape, so the result
// does not depend on the code page named in its header.
QByteArray NewsDocument() {
  const QStringList paragraphs = {
      QStringLiteral("Velloran 最新消息"),
      QStringLiteral("新版相片書主題上架：「山海之間」與「日常小記」兩款，簡潔留白，適合旅行與家庭紀錄。"),
      QStringLiteral("本月相片沖印 6 寸每張 NT$ 8，滿 100 張免運費。"),
  };
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fnil Noto Sans CJK TC;}}\\uc1\n";
  bool first = true;
  for (const QString& paragraph : paragraphs) {
    // Sizes are in half points, so the heading is 16 point and the rest 12. Bold carries over past
    // \par and has to be switched off with \b0. The space at the end closes the control word and
    // is not printed.
    rtf += first ? "\\f0\\fs32\\b " : "\\f0\\fs24\\b0 ";
    for (const QChar c : paragraph) {
      const ushort code = c.unicode();
      // Backslash and braces are RTF syntax, so they are escaped by number like the characters
      // beyond ASCII.
      if (code < 0x80 && code != '\\' && code != '{' && code != '}') {
        rtf += static_cast<char>(code);
      } else {
        rtf += "\\u" + QByteArray::number(static_cast<short>(code)) + '?';
      }
    }
    // \par makes the paragraph break. The line feed only ends the control word and keeps the
    // source readable; RTF readers do not show it.
    rtf += "\\par\n";
    first = false;
  }
  rtf += "}\n";
  return rtf;
}
