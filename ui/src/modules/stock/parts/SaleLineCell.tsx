import { sampleArticles } from "../data/sampleArticles";
import { fillSaleLine, type SaleFormLine } from "../rules/formLines";
import { saleLineNet } from "../rules/saleTotals";
import { AmountInput } from "./AmountInput";
import { MoneyCell } from "./receiptLineCells";

export interface SaleLineCellProps {
  line: SaleFormLine;
  index: number;
  column: 0 | 1 | 2 | 3 | 4 | 5;
  onUpdate: (line: SaleFormLine) => void;
}

export function SaleLineCell({ line, index, column, onUpdate }: SaleLineCellProps) {
  const n = index + 1;
  switch (column) {
    case 0:
      return (
        <select
          className="stk-input"
          aria-label={`Article ${n}`}
          value={line.article_id}
          onChange={(event) => {
            const article = sampleArticles.find((candidate) => candidate.id === event.target.value);
            onUpdate(article ? fillSaleLine(line, article) : { ...line, article_id: "" });
          }}
        >
          <option value="">— Select article —</option>
          {sampleArticles.map((article) => (
            <option key={article.id} value={article.id}>
              {article.code} — {article.name}
            </option>
          ))}
        </select>
      );
    case 1:
      return <AmountInput aria-label={`Qty ${n}`} placeholder="0" value={line.qty} onChange={(qty) => onUpdate({ ...line, qty })} />;
    case 2:
      return <input className="stk-input" aria-label={`Unit ${n}`} readOnly placeholder="—" value={line.unit} />;
    case 3:
      return (
        <AmountInput
          aria-label={`Sale price ${n}`}
          placeholder="0.00"
          value={line.sale_price}
          onChange={(sale_price) => onUpdate({ ...line, sale_price })}
        />
      );
    case 4:
      return (
        <AmountInput
          aria-label={`Discount ${n}`}
          placeholder="0"
          className="stk-amber"
          value={line.discount}
          onChange={(discount) => onUpdate({ ...line, discount })}
        />
      );
    case 5:
      return <MoneyCell value={saleLineNet(line)} label={`Total ${n}`} />;
  }
}
