import { TagsPage } from "../../manage/TagsPage";

export default TagsPage;
