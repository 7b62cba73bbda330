// The cells of a receipt line; each is given the line and an update action.
import { useState, type KeyboardEvent } from "react";
import { sampleArticles } from "../data/sampleArticles";
import { categoryOf } from "../data/stockCategories";
import { fmt } from "../../../kit/money";
import { sign, toMoney, toNumber } from "../rules/decimal";
import { commitArticleCode, type ReceiptFormLine } from "../rules/formLines";
import { readStockAmount } from "../rules/numberReaders";
import { lineAmount } from "../rules/receiptTotals";
import { AmountInput } from "./AmountInput";

export interface LineCellProps {
  line: ReceiptFormLine;
  index: number;
  onUpdate: (line: ReceiptFormLine) => void;
}

export function CategoryBadge({ line }: LineCellProps) {
  if (line.article_id === "") return null;
  const known = line.article_category >= 1 && line.article_category <= 4;
  const { color } = categoryOf(line.article_category);
  return (
    <span className="stk-cat-badge" style={{ color, background: `${color}18` }}>
      {known ? line.article_category : "?"}
    </span>
  );
}

export function ArticleCodeCell({ line, index, onUpdate }: LineCellProps) {
  const [text, setText] = useState(line.article_code);
  const [shownFor, setShownFor] = useState(line.article_code);
  if (shownFor !== line.article_code) {
    // A pick in the name cell changes the code: show it.
    setShownFor(line.article_code);
    setText(line.article_code);
  }
  const commit = () => {
    const next = commitArticleCode(line, text, sampleArticles);
    setText(next.article_code);
    if (next !== line) onUpdate(next);
  };
  return (
    <input
      className="stk-input stk-mono stk-center"
      aria-label={`Code ${index + 1}`}
      placeholder="MP-001"
      value={text}
      onChange={(event) => setText(event.target.value)}
      onBlur={commit}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === "Tab") commit();
      }}
    />
  );
}

export function PriceCell({ line, index, onUpdate }: LineCellProps) {
  if (line.article_id === "") return <input className="stk-input" readOnly value="" placeholder="—" aria-label={`Price ${index + 1}`} />;
  const defaultPrice = line.article_price_default;
  if (!line.price_editable) {
    return (
      <input
        className="stk-input stk-mono stk-fixed"
        readOnly
        aria-label={`Price ${index + 1}`}
        value={line.unit_price}
        title={`Fixed: ${defaultPrice.toLocaleString()} DA`}
      />
    );
  }
  const changed = toNumber(readStockAmount(line.unit_price)) !== defaultPrice;
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "CapsLock") onUpdate({ ...line, unit_price: String(defaultPrice) });
  };
  return (
    <AmountInput
      aria-label={`Price ${index + 1}`}
      placeholder="0.00"
      className={changed ? "stk-changed" : ""}
      title={changed ? "CapsLock → reset to default" : "Negotiable — CapsLock to reset"}
      value={line.unit_price}
      onChange={(unit_price) => onUpdate({ ...line, unit_price })}
      onKeyDown={onKeyDown}
    />
  );
}

/** A read-only money figure, empty with a dash while not above 0. */
export function MoneyCell({ value, label }: { value: ReturnType<typeof lineAmount>; label: string }) {
  return (
    <input
      className="stk-input stk-mono stk-num"
      readOnly
      aria-label={label}
      placeholder="—"
      value={sign(value) > 0 ? fmt(toMoney(value)) : ""}
    />
  );
}

export function TotalCell({ line, index }: LineCellProps) {
  return <MoneyCell value={lineAmount(line.qty, line.unit_price)} label={`Total ${index + 1}`} />;
}
