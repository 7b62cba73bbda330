import { memo, type Dispatch } from "react";
import { ArticleNameCell } from "../parts/ArticleNameCell";
import { AmountInput } from "../parts/AmountInput";
import { ArticleCodeCell, CategoryBadge, PriceCell, TotalCell } from "../parts/receiptLineCells";
import { clearReceiptLine, fillReceiptLine, type ReceiptFormLine } from "../rules/formLines";
import type { ReceiptFormAction } from "../rules/receiptFormState";

interface Props {
  line: ReceiptFormLine;
  index: number;
  removable: boolean;
  dispatch: Dispatch<ReceiptFormAction>;
}

// A keystroke redraws its own line only, however long the receipt.
export const ReceiptLineRow = memo(function ReceiptLineRow({ line, index, removable, dispatch }: Props) {
  const cell = { line, index, onUpdate: (next: ReceiptFormLine) => dispatch({ type: "line", line: next }) };
  return (
    <tr>
      <td>
        <CategoryBadge {...cell} />
      </td>
      <td>
        <ArticleCodeCell {...cell} />
      </td>
      <td>
        <ArticleNameCell
          line={line}
          onPick={(article) => dispatch({ type: "line", line: article ? fillReceiptLine(line, article) : clearReceiptLine(line) })}
        />
      </td>
      <td className="stk-qty">
        <AmountInput
          aria-label={`Qty ${index + 1}`}
          readOnly={line.article_id === ""}
          placeholder={line.article_id === "" ? "—" : "0"}
          value={line.qty}
          onChange={(qty) => dispatch({ type: "line", line: { ...line, qty } })}
        />
        {line.unit && <span className="stk-muted"> / {line.unit}</span>}
      </td>
      <td>
        <PriceCell {...cell} />
      </td>
      <td>
        <TotalCell {...cell} />
      </td>
      <td>
        {removable && (
          <button type="button" className="stk-remove" aria-label={`Remove line ${index + 1}`} onClick={() => dispatch({ type: "removeLine", id: line.id })}>
            ×
          </button>
        )}
      </td>
    </tr>
  );
});
