import { ChevronLeft, ChevronRight } from "lucide-react";
import { Ltr } from "./Isolate";
import { pageItems, pageRangeLabel } from "./paginationRules";
import "./primitives.css";

export interface PaginationProps {
  currentPage: number;
  totalPages: number;
  totalItems: number;
  onPageChange: (page: number) => void;
  /** The books folders' footer: 36-pixel buttons on a light grey ground under a top border. */
  compact?: boolean;
}

export function Pagination({ currentPage, totalPages, totalItems, onPageChange, compact = false }: PaginationProps) {
  return (
    <nav className={compact ? "ais-pager ais-pager-compact" : "ais-pager"} aria-label="Pagination">
      <span>
        <Ltr>{pageRangeLabel(currentPage, totalItems)}</Ltr>
      </span>
      <div className="ais-pager-pages">
        <button
          type="button"
          aria-label="Previous page"
          disabled={currentPage <= 1}
          onClick={() => onPageChange(Math.max(1, currentPage - 1))}
        >
          <ChevronLeft size={14} />
        </button>
        {pageItems(currentPage, totalPages).map((item, index) =>
          item === "gap" ? (
            <span key={`gap-${index}`} className="ais-pager-gap">
              ...
            </span>
          ) : (
            <button
              key={item}
              type="button"
              aria-current={item === currentPage ? "page" : undefined}
              onClick={() => onPageChange(item)}
            >
              {item}
            </button>
          ),
        )}
        <button
          type="button"
          aria-label="Next page"
          disabled={currentPage >= totalPages}
          onClick={() => onPageChange(Math.min(totalPages, currentPage + 1))}
        >
          <ChevronRight size={14} />
        </button>
      </div>
    </nav>
  );
}
