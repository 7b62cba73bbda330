import { categoryOf } from "../data/stockCategories";

/** An article code drawn as a small badge in its category's colour. */
export function CodeBadge({ code, category }: { code: string; category: number }) {
  const { color } = categoryOf(category);
  return (
    <span className="stk-code" style={{ color, background: `${color}14`, borderColor: `${color}40` }}>
      {code}
    </span>
  );
}
