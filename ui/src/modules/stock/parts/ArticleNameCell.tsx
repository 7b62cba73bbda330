import { useEffect, useRef, useState } from "react";
import { sampleArticles } from "../data/sampleArticles";
import { categoryOf } from "../data/stockCategories";
import type { Article } from "../data/types";
import type { ReceiptFormLine } from "../rules/formLines";
import { usePickerField } from "./usePickerField";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  line: ReceiptFormLine;
  onPick: (article: Article | null) => void;
}

export function ArticleNameCell({ line, onPick }: Props) {
  const [editing, setEditing] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const picker = usePickerField({
    items: sampleArticles,
    onTake: onPick,
    onClear: () => onPick(null),
    onDone: () => setEditing(false),
  });
  useEffect(() => {
    if (editing) input.current?.focus();
  }, [editing]);

  if (line.article_id !== "" && !editing) {
    return (
      <button type="button" className="stk-picked" onClick={() => setEditing(true)}>
        {line.article_name} <span style={{ color: COLOURS.success }}>✓</span>
      </button>
    );
  }
  return (
    <div className="stk-picker">
      <input ref={input} className="stk-input" placeholder="search name or code…" {...picker.inputProps} />
      {picker.open && picker.matches.length > 0 && (
        <ul className="stk-dropdown" role="listbox">
          {picker.matches.map((article, index) => {
            const { color } = categoryOf(article.category);
            return (
              <li
                key={article.id}
                role="option"
                aria-selected={index === picker.highlight}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => picker.take(article)}
              >
                <span className="stk-code" style={{ color, borderColor: `${color}40` }}>
                  {article.code}
                </span>
                <span>{article.name}</span>
                <span className="stk-muted">{article.unit}</span>
                <span style={{ color: article.price_editable ? COLOURS.success : COLOURS.faint }}>{article.price_editable ? "edit" : "fixed"}</span>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
