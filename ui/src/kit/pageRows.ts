// A paged list draws at most the rows it asked for, whatever the server sent: an answer far longer
// than its page is cut to it before anything reads its rows.

/** The first `limit` rows; all of them when no whole positive limit was asked. */
export function atMostRows<T>(rows: readonly T[], limit: number | undefined): readonly T[] {
  return limit !== undefined && Number.isInteger(limit) && limit > 0 && rows.length > limit ? rows.slice(0, limit) : rows;
}
