import { Fragment, useState } from "react";
import { sampleArticles } from "../data/sampleArticles";
import { categoryOf } from "../data/stockCategories";
import { STOCK_LOW_QTY } from "../data/thresholds";
import { CategoryFilter } from "../parts/CategoryFilter";
import { CodeBadge } from "../parts/CodeBadge";
import { SearchField } from "../parts/SearchField";
import { formatStockNumber } from "../rules/formatStockNumber";
import { groupByCategory, shownArticles, stockValue } from "../rules/shownArticles";
import { StockPage } from "./StockPage";
import { COLOURS } from "../../../kit/tokens";

const WIDTHS = [88, undefined, 130, 70, 60, 110, 120];

export function StockBalanceScreen() {
  const [search, setSearch] = useState("");
  const [category, setCategory] = useState<number | null>(null);
  const shown = shownArticles(sampleArticles, category, search);
  const groups = groupByCategory(shown);
  return (
    <StockPage className="stk-balance">
      <header className="stk-header">
        <div>
          <h1>Stock Balance</h1>
          <p>Inventory valuation</p>
        </div>
        <span className="stk-total-badge stk-mono">{formatStockNumber(stockValue(shown))} DA total</span>
      </header>
      <div className="stk-toolbar">
        <SearchField value={search} placeholder="Search..." onChange={setSearch} />
        <CategoryFilter value={category} onChange={setCategory} />
      </div>
      <div className="stk-card stk-scroll">
        <table className="stk-table" style={{ minWidth: 700 }}>
          <colgroup>
            {WIDTHS.map((width, index) => (
              <col key={index} style={width ? { width } : undefined} />
            ))}
          </colgroup>
          <thead>
            <tr>
              <th>Code</th>
              <th>Name</th>
              <th>Category</th>
              <th className="stk-num">Qty</th>
              <th>Unit</th>
              <th className="stk-num">Unit Price</th>
              <th className="stk-num">Total Value</th>
            </tr>
          </thead>
          <tbody>
            {groups.length === 0 && (
              <tr>
                <td colSpan={7} className="stk-empty">
                  No data
                </td>
              </tr>
            )}
            {groups.map((group) => {
              const { label, color } = categoryOf(group.category);
              return (
                <Fragment key={group.category}>
                  {group.articles.map((article, index) => (
                    <tr key={article.id} style={index === 0 ? { background: `${color}0a` } : undefined}>
                      <td>
                        <CodeBadge code={article.code} category={article.category} />
                      </td>
                      <td>{article.name}</td>
                      <td style={{ color }}>{label}</td>
                      <td className="stk-num stk-mono" style={{ color: article.qty < STOCK_LOW_QTY ? COLOURS.danger : COLOURS.ink }}>
                        {article.qty}
                      </td>
                      <td className="stk-muted">{article.unit}</td>
                      <td className="stk-num stk-mono">{formatStockNumber(article.price)}</td>
                      <td className="stk-num stk-mono">{formatStockNumber(stockValue([article]))}</td>
                    </tr>
                  ))}
                  <tr className="stk-subtotal">
                    <td colSpan={6}>{label} — Subtotal</td>
                    <td className="stk-num stk-mono">{formatStockNumber(group.value)}</td>
                  </tr>
                </Fragment>
              );
            })}
            {groups.length > 0 && (
              <tr className="stk-grand">
                <td colSpan={6}>Grand Total</td>
                <td className="stk-num stk-mono">{formatStockNumber(stockValue(shown))} DA</td>
              </tr>
            )}
          </tbody>
        </table>
      </div>
    </StockPage>
  );
}
