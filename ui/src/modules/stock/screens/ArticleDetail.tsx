import { ArrowLeft } from "lucide-react";
import { useState } from "react";
import { CATEGORY_NUMBERS, categoryOf, stockCategories } from "../data/stockCategories";
import { REORDER_LEVEL } from "../data/thresholds";
import type { Article } from "../data/types";
import { CodeBadge } from "../parts/CodeBadge";
import { articlePatch } from "../rules/articleForms";
import { formatStockNumber } from "../rules/formatStockNumber";
import { stockValue } from "../rules/shownArticles";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  article: Article;
  onUpdate: (id: string, patch: Partial<Article>) => void;
  onDelete: (id: string) => void;
  back: () => void;
}

type Tab = "info" | "stock";

export function ArticleDetail({ article, onUpdate, onDelete, back }: Props) {
  const [tab, setTab] = useState<Tab>("info");
  const total = stockValue([article]);
  const { label } = categoryOf(article.category);
  return (
    <div className="stk-detail">
      <div className="stk-toolbar">
        <button type="button" className="stk-ghost" onClick={back}>
          <ArrowLeft size={14} aria-hidden /> Back
        </button>
        <CodeBadge code={article.code} category={article.category} />
        <strong className="stk-title">{article.name}</strong>
        <span className="stk-muted">{label}</span>
      </div>
      <div className="stk-cards">
        <div className="stk-card stk-stat">
          <span>Qty in Stock</span>
          <strong style={{ color: article.qty > REORDER_LEVEL ? COLOURS.success : COLOURS.danger }}>
            {article.qty} {article.unit}
          </strong>
        </div>
        <div className="stk-card stk-stat">
          <span>Unit Price</span>
          <strong>{formatStockNumber(article.price)} DA</strong>
        </div>
        <div className="stk-card stk-stat">
          <span>Total Value</span>
          <strong>{formatStockNumber(total)} DA</strong>
        </div>
      </div>
      <div className="stk-tabs" role="tablist">
        {(["info", "stock"] as const).map((name) => (
          <button key={name} type="button" role="tab" aria-selected={tab === name} onClick={() => setTab(name)}>
            {name === "info" ? "Info" : "Stock"}
          </button>
        ))}
      </div>
      {tab === "info" ? (
        <ArticleInfo key={article.id} article={article} onUpdate={onUpdate} onDelete={onDelete} />
      ) : (
        <div className="stk-card">
          <h3>Stock Status</h3>
          <dl className="stk-facts">
            <dt>Current Qty</dt>
            <dd>
              {article.qty} {article.unit}
            </dd>
            <dt>Unit Price</dt>
            <dd>{formatStockNumber(article.price)} DA</dd>
            <dt>Total Value</dt>
            <dd>{formatStockNumber(total)} DA</dd>
            <dt>Category</dt>
            <dd>{stockCategories[article.category]?.label ?? "—"}</dd>
            <dt>Reorder Level</dt>
            <dd>
              {REORDER_LEVEL} {article.unit}
            </dd>
            <dt>Status</dt>
            <dd>{article.qty > 0 ? "In Stock" : "Out of Stock"}</dd>
          </dl>
        </div>
      )}
    </div>
  );
}

function ArticleInfo({ article, onUpdate, onDelete }: Omit<Props, "back">) {
  const [edit, setEdit] = useState({
    code: article.code,
    name: article.name,
    unit: article.unit,
    price: String(article.price),
    category: article.category,
  });
  const [confirming, setConfirming] = useState(false);
  const field = (name: "code" | "name" | "unit" | "price", text: string) => (
    <label className="stk-field">
      <span>{text}</span>
      <input value={edit[name]} onChange={(event) => setEdit({ ...edit, [name]: event.target.value })} />
    </label>
  );
  return (
    <div className="stk-card">
      <h3>Article Info</h3>
      <div className="stk-grid2">
        {field("code", "Code")}
        {field("name", "Name")}
        {field("unit", "Unit")}
        {field("price", "Unit Price (DA)")}
        <label className="stk-field">
          <span>Category</span>
          <select value={edit.category} onChange={(event) => setEdit({ ...edit, category: Number(event.target.value) })}>
            {CATEGORY_NUMBERS.map((category) => (
              <option key={category} value={category}>
                {stockCategories[category].label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div className="stk-actions">
        {confirming ? (
          <span className="stk-confirm">
            Confirm delete?
            <button type="button" className="stk-danger" onClick={() => onDelete(article.id)}>
              Yes
            </button>
            <button type="button" className="stk-ghost" onClick={() => setConfirming(false)}>
              No
            </button>
          </span>
        ) : (
          <button type="button" className="stk-danger" onClick={() => setConfirming(true)}>
            Delete
          </button>
        )}
        <button type="button" className="stk-primary" onClick={() => onUpdate(article.id, articlePatch(edit))}>
          Save Changes
        </button>
      </div>
    </div>
  );
}
