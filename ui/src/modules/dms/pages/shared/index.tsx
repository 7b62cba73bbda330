import { NamedPage } from "../../../common/NamedPage";

export default function SharedPage() {
  return <NamedPage title="Shared with us" />;
}
