import { useState } from "react";
import { sampleArticles } from "../data/sampleArticles";
import { sampleMovements } from "../data/sampleMovements";
import { movementTypeStyles } from "../data/styles";
import type { MovementType } from "../data/types";
import { monthHeading, movementMonths } from "../rules/movementGroups";
import { StockPage } from "./StockPage";
import { COLOURS } from "../../../kit/tokens";
import { formatDayMonth } from "../../../kit/dates";

const TYPES: MovementType[] = ["receipt", "sale", "adjustment"];
const WIDTHS = [90, 100, undefined, 70, 70, 90];

export function StockMovementsScreen() {
  const [articleId, setArticleId] = useState("all");
  const months = movementMonths(sampleMovements, articleId);
  const shown = months.flatMap((month) => month.movements);
  return (
    <StockPage className="stk-movements">
      <header className="stk-header">
        <div>
          <h1>Stock Movements</h1>
          <p>Article movement history</p>
        </div>
        <div className="stk-header-side">
          {TYPES.map((type) => {
            const style = movementTypeStyles[type];
            return (
              <span key={type} className="stk-type-badge" style={{ color: style.color, background: style.background }}>
                {style.icon} {style.label}: {shown.filter((movement) => movement.type === type).length}
              </span>
            );
          })}
        </div>
      </header>
      <div className="stk-toolbar">
        <label className="stk-field stk-inline">
          <span>Article</span>
          <select value={articleId} onChange={(event) => setArticleId(event.target.value)}>
            <option value="all">— All Articles —</option>
            {sampleArticles.map((article) => (
              <option key={article.id} value={article.id}>
                {article.code} — {article.name}
              </option>
            ))}
          </select>
        </label>
      </div>
      {months.length === 0 && <div className="stk-card stk-empty">No movements found</div>}
      {months.map((month) => (
        <section key={month.month} className="stk-card">
          <h3 className="stk-month">
            {monthHeading(month.month)} <span className="stk-count">{month.movements.length} movements</span>
          </h3>
          <table className="stk-table">
            <colgroup>
              {WIDTHS.map((width, index) => (
                <col key={index} style={width ? { width } : undefined} />
              ))}
            </colgroup>
            <thead>
              <tr>
                <th>Date</th>
                <th>Reference</th>
                <th>Note</th>
                <th className="stk-num">In</th>
                <th className="stk-num">Out</th>
                <th className="stk-num">Balance</th>
              </tr>
            </thead>
            <tbody>
              {month.movements.map((movement) => {
                const style = movementTypeStyles[movement.type];
                return (
                  <tr key={movement.id}>
                    <td className="stk-mono">
                      <span className="stk-type-icon" title={style.label} style={{ color: style.color, background: style.background }}>
                        {style.icon}
                      </span>{" "}
                      {formatDayMonth(movement.date)}
                    </td>
                    <td className="stk-mono">{movement.reference}</td>
                    <td>{movement.note || (articleId === "all" ? movement.article_name : "—")}</td>
                    <td className="stk-num stk-mono" style={{ color: COLOURS.success }}>
                      {movement.qty_in > 0 ? `+${movement.qty_in}` : ""}
                    </td>
                    <td className="stk-num stk-mono" style={{ color: COLOURS.orange600 }}>
                      {movement.qty_out > 0 ? `-${movement.qty_out}` : ""}
                    </td>
                    <td className="stk-num stk-mono">
                      <strong>{movement.running_balance}</strong>
                    </td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </section>
      ))}
    </StockPage>
  );
}
