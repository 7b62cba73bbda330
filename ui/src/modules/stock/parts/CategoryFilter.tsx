import { CATEGORY_NUMBERS, categoryOf } from "../data/stockCategories";

/** "All" and one button per category; a second click on the active category clears the filter. */
export function CategoryFilter({ value, onChange }: { value: number | null; onChange: (category: number | null) => void }) {
  return (
    <div className="stk-filters" role="group" aria-label="Category">
      <button type="button" className={value === null ? "is-active" : ""} onClick={() => onChange(null)}>
        All
      </button>
      {CATEGORY_NUMBERS.map((category) => (
        <button
          key={category}
          type="button"
          title={categoryOf(category).label}
          className={value === category ? "is-active" : ""}
          onClick={() => onChange(value === category ? null : category)}
        >
          <span className="stk-dot" style={{ background: categoryOf(category).color }} />
          {category}
        </button>
      ))}
    </div>
  );
}
