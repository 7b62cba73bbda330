import { Named } from "../../../../kit/Isolate";

/** The number and name cells every book row starts with; a group of accounts carries Σ. */
export function AccountCells({ num, name, aggregate }: { num: string; name: string; aggregate?: boolean }) {
  return (
    <>
      <td>
        <span className="stm-chip">{num}</span>
      </td>
      <td>
        <Named text={name} />
        {aggregate && <span className="stm-chip"> Σ</span>}
      </td>
    </>
  );
}
