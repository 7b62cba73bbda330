import { ArrowLeft } from "lucide-react";
import { useState } from "react";
import { CATEGORY_NUMBERS, categoryOf } from "../data/stockCategories";
import type { Article } from "../data/types";
import { checkNewArticle, type NewArticleErrors, type NewArticleField, type NewArticleInput } from "../rules/articleForms";

interface Props {
  articles: readonly Article[];
  onSave: (article: Omit<Article, "id">) => void;
  onCancel: () => void;
}

const START: NewArticleInput = { code: "", name: "", category: 1, unit: "kg", price: "", qty: "0", price_editable: false };

export function NewArticleForm({ articles, onSave, onCancel }: Props) {
  const [input, setInput] = useState(START);
  const [errors, setErrors] = useState<NewArticleErrors>({});
  const { color, label } = categoryOf(input.category);

  function change(name: keyof NewArticleInput, value: string) {
    setInput({ ...input, [name]: value });
    if (name in errors) setErrors({ ...errors, [name as NewArticleField]: undefined });
  }

  function create() {
    const result = checkNewArticle(input, articles);
    if (result.ok) onSave(result.article);
    else setErrors(result.errors);
  }

  const field = (name: keyof NewArticleInput, text: string, placeholder: string) => {
    const error = errors[name as NewArticleField];
    return (
      <label className={`stk-field${error ? " has-error" : ""}`}>
        <span>{error ? `${text} — ${error}` : text}</span>
        <input value={String(input[name])} placeholder={placeholder} onChange={(event) => change(name, event.target.value)} />
      </label>
    );
  };

  return (
    <div className="stk-detail">
      <div className="stk-toolbar">
        <button type="button" className="stk-ghost" onClick={onCancel}>
          <ArrowLeft size={14} aria-hidden /> Cancel
        </button>
        <strong className="stk-title">New Article</strong>
      </div>
      <div className="stk-card">
        <h3>Article Details</h3>
        <div className="stk-field">
          <span>Category</span>
          <div className="stk-filters" role="group" aria-label="Category">
            {CATEGORY_NUMBERS.map((category) => (
              <button
                key={category}
                type="button"
                className={input.category === category ? "is-active" : ""}
                onClick={() => setInput({ ...input, category })}
              >
                <span className="stk-dot" style={{ background: categoryOf(category).color }} />
                {categoryOf(category).label}
              </button>
            ))}
          </div>
        </div>
        <div className="stk-grid2">
          {field("code", "Article Code", "MP-001")}
          {field("name", "Article Name", "Acier inoxydable")}
          {field("unit", "Unit", "kg, L, pcs...")}
          {field("price", "Unit Price (DA)", "0.00")}
          {field("qty", "Initial Qty", "0")}
        </div>
        <label className="stk-switch">
          <input
            type="checkbox"
            role="switch"
            checked={input.price_editable}
            onChange={(event) => setInput({ ...input, price_editable: event.target.checked })}
          />
          <span>Negotiable Price</span>
          <small>{input.price_editable ? "Users can edit the price in receipts/sales" : "Price is fixed — locked in operations"}</small>
        </label>
        {(input.code !== "" || input.name !== "") && (
          <div className="stk-preview">
            <span className="stk-code" style={{ color, borderColor: `${color}40` }}>
              {input.code || "CODE"}
            </span>
            <span>{input.name || "Name"}</span>
            <span className="stk-muted">{label}</span>
          </div>
        )}
        <div className="stk-actions">
          <button type="button" className="stk-ghost" onClick={onCancel}>
            Cancel
          </button>
          <button type="button" className="stk-primary" onClick={create}>
            Create Article
          </button>
        </div>
      </div>
    </div>
  );
}
